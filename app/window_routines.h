#pragma once
// The runs' view of the window: its status line and the destination's card-folders button, with
// the numbers the window's routines take turned into the runs' types here, at the window's edge.
// A run's work reaches them from its own thread: each runs on the user-interface thread.

#include "app/tool_win.h"
#include "platform/run_job.h"
#include "transfer/messages.h"
#include "transfer/run_window.h"

namespace zelvorn {

class WindowRoutines final : public RunWindow {
public:
    // cardFolders: the button as the user-interface thread read it before the run.
    WindowRoutines(Tool_Win& form, UserThread& ui, bool cardFolders)
        : form_(form), ui_(ui), cardFolders_(cardFolders) {}

    // The pair's status line, and the card-folders button read as it shows: one call a pair.
    void showStatus(Operation operation, int16_t count, int32_t total) override {
        ui_.call([&] {
            form_.Status_Disp(operationCode(operation), count, total);
            cardFolders_ = form_.Chk_ClieDir[1].value() == 1;
        });
    }
    void showEnded(int16_t count, int32_t total) override {
        ui_.call([&] { form_.Status_Disp(Status_Ended, count, total); });
    }
    // As read with the pair's status line; before the run's first pair, as the run began.
    bool destinationIsCardFolders() override { return cardFolders_; }

private:
    Tool_Win& form_;
    UserThread& ui_;
    bool cardFolders_;
};

}  // namespace zelvorn
