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
    // cardFolders: the button as the user-interface thread read it before the run. Nothing of the
    // window acts while a run works, so it holds for every pair.
    WindowRoutines(Tool_Win& form, UserThread& ui, bool cardFolders)
        : form_(form), ui_(ui), cardFolders_(cardFolders) {}

    // The pair's status line, posted: the work goes on without waiting for it, and whatever the
    // work asks of the window later comes after it.
    void showStatus(Operation operation, int16_t count, int32_t total) override {
        ui_.post(
            [&form = form_, kind = operationCode(operation), count, total] { form.Status_Disp(kind, count, total); });
    }
    void showEnded(int16_t count, int32_t total) override {
        ui_.call([&] { form_.Status_Disp(Status_Ended, count, total); });
    }
    bool destinationIsCardFolders() override { return cardFolders_; }

private:
    Tool_Win& form_;
    UserThread& ui_;
    const bool cardFolders_;
};

}  // namespace zelvorn
