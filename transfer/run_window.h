#pragma once
// What a copy, move or delete run must ask of the window: its status line, and whether the
// destination's card-folders button is on. The files themselves the run hands to its engine.

#include "platform/operation.h"

#include <cstdint>

namespace zelvorn {

class RunWindow {
public:
    virtual ~RunWindow() = default;
    // The status line for the pair the run has reached, and for the run's end.
    virtual void showStatus(Operation operation, int16_t count, int32_t total) = 0;
    virtual void showEnded(int16_t count, int32_t total) = 0;
    // Whether the destination's base-directory button is on: asked afresh for every pair.
    virtual bool destinationIsCardFolders() = 0;
};

}  // namespace zelvorn
