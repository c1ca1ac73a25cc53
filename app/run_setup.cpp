// The set-up that a copy, a move and a delete share: the run marked, so that mount changes wait
// for its end and nothing else of the window acts, and its work carried as one job whose host
// shows the run on the window's status line.

#include "app/tool_win.h"
#include "texts/texts.h"

namespace zelvorn {

void Tool_Win::carryRun(Operation operation, int32_t count, std::vector<int64_t> pairBytes, bool cardFolders,
                        const RunWork& work) {
    const RunPlan plan{operation, count, std::move(pairBytes), cardFolders,
                       StatusLine{[this](Operation reached, int16_t number, int32_t total) {
                                      Status_Disp(operationCode(reached), number, total);
                                  },
                                  [this](int16_t number, int32_t total) { Status_Disp(Status_Ended, number, total); }}};
    const RunGoing going(*this);
    services.runs.carry(plan, [&](RunHost& host) {
        work({services.drives, services.files, host, host, services.readBack}, host);
    });
}

}  // namespace zelvorn
