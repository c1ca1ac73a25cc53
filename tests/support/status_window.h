#pragma once
// A run's window for tests: the status line tells which pairs the run has passed, and the
// card-folders button is fixed. A window's own status line may be shown too.

#include "transfer/run_host.h"

#include <cstdint>
#include <utility>

namespace zelvorn::testing {

class StatusWindow {
public:
    explicit StatusWindow(bool cardFolders = true, StatusLine line = {})
        : cardFolders_(cardFolders), line_(std::move(line)) {}

    // A pair's status shows as it starts: the ones before it are passed, and all are at the end.
    void showStatus(Operation operation, int16_t count, int32_t total) {
        reportedDone = count - 1;
        pairInHand = count - 1;
        if (line_.pairReached) line_.pairReached(operation, count, total);
    }
    void showEnded(int16_t count, int32_t total) {
        reportedDone = count;
        pairInHand = -1;
        if (line_.ended) line_.ended(count, total);
    }
    bool destinationIsCardFolders() const { return cardFolders_; }

    int reportedDone = 0;
    int pairInHand = -1;  // the pair whose status the line shows, from 0

private:
    bool cardFolders_;
    StatusLine line_;
};

}  // namespace zelvorn::testing
