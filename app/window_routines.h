#pragma once
// The runs' view of the window: its status line and the destination's card-folders button, with
// the numbers the window's routines take turned into the runs' types here, at the window's edge.

#include "app/tool_win.h"
#include "transfer/messages.h"
#include "transfer/run_window.h"

namespace zelvorn {

class WindowRoutines final : public RunWindow {
public:
    explicit WindowRoutines(Tool_Win& form) : form_(form) {}

    void showStatus(Operation operation, int16_t count, int32_t total) override {
        form_.Status_Disp(operationCode(operation), count, total);
    }
    void showEnded(int16_t count, int32_t total) override { form_.Status_Disp(Status_Ended, count, total); }
    bool destinationIsCardFolders() override { return form_.Chk_ClieDir[1].value() == 1; }

private:
    Tool_Win& form_;
};

}  // namespace zelvorn
