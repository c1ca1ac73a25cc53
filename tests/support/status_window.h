#pragma once
// A run's window for tests that start a run on their own: the status line tells which pairs the
// run has passed, and the card-folders button is fixed.

#include "transfer/run_window.h"

namespace zelvorn::testing {

class StatusWindow final : public RunWindow {
public:
    explicit StatusWindow(bool cardFolders = true) : cardFolders_(cardFolders) {}

    // A pair's status shows as it starts: the ones before it are passed, and all are at the end.
    void showStatus(Operation, int16_t count, int32_t) override {
        reportedDone = count - 1;
        pairInHand = count - 1;
    }
    void showEnded(int16_t count, int32_t) override {
        reportedDone = count;
        pairInHand = -1;
    }
    bool destinationIsCardFolders() override { return cardFolders_; }

    int reportedDone = 0;
    int pairInHand = -1;  // the pair whose status the line shows, from 0

private:
    bool cardFolders_;
};

}  // namespace zelvorn::testing
