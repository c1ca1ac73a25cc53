// The set-up that a copy, a move and a delete share: one progress for the whole run, the run
// marked so that mount changes wait for its end, and its work carried as one job that reaches the
// window through the user-interface thread.

#include "app/tool_win.h"
#include "app/window_routines.h"
#include "platform/user_thread_services.h"

namespace zelvorn {

void Tool_Win::carryRun(Operation operation, int32_t count, std::vector<int64_t> pairBytes, bool cardFolders,
                        const RunWork& work) {
    const RunScope progress(services.runProgress, operation, count, std::move(pairBytes));
    const RunGoing going(*this);
    services.jobs.carry([&](UserThread& ui) {
        UserThreadServices asked(ui, services.messages, services.questions, services.dialogs);
        WindowRoutines window(*this, ui, cardFolders);
        work(asked, window);
    });
}

}  // namespace zelvorn
