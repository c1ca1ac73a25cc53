/*
 * Carries a copy, move or delete as one job. The plan's status line writes each step and the end
 * through Status_Disp, and RunGoing marks the run for as long as the job lasts.
 */
#include "app/run_setup.h"

#include "texts/texts.h"

namespace zelvorn {

void RunSetup::carryRun(Operation operation, int32_t count, std::vector<int64_t> pairBytes, bool cardFolders,
                        const RunWork& work) {
    const RunPlan plan{operation, count, std::move(pairBytes), cardFolders,
                       StatusLine{[this](Operation reached, int16_t number, int32_t total) {
                                      Status_Disp(operationCode(reached), number, total);
                                  },
                                  [this](int16_t number, int32_t total) { Status_Disp(Status_Ended, number, total); }}};
    // Declared before carry, so its destructor ends the run and passes on any held-back mount
    // change only after carry has returned.
    const RunGoing going(*this);
    services.runs.carry(plan, [&](RunHost& host) {
        work({services.drives, services.files, host, host, services.readBack}, host);
    });
}

}  // namespace zelvorn
