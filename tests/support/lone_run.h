#pragma once
// A file's data moved in a run of its own, which the program never does: a run of one pair, as
// tests of the progress window use it, carried as the program carries a run.

#include "platform/run_progress.h"
#include "ui/qt_progress.h"

namespace zelvorn::testing {

template <typename Work>
int runAlone(QtProgress& progress, const ProgressTask& task, Work&& work) {
    const RunScope run(progress, Operation::Copy, 1, {task.totalBytes});
    progress.pair(1, {});
    int result = 0;
    progress.carry([&](UserThread&) { result = progress.run(task, std::forward<Work>(work)); });
    return result;
}

}  // namespace zelvorn::testing
