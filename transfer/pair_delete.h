#pragma once
// The delete of the selected movie pairs: a question for each pair until the user answers yes to
// all or cancels, then the index file and, once it is gone, the movie file.

#include "platform/param_file.h"
#include "platform/run_progress.h"
#include "platform/window_dialogs.h"
#include "transfer/pair_transfer.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

struct PairDeleteInput {
    QString drive;
    QString folder;
    std::vector<ListRow> rows;  // the selected rows in display order
    int32_t selectedCount = 0;
    bool mqvGuard = false;  // MQV無しガード: a pair's missing movie file is told
};

class PairDeleteRun {
public:
    PairDeleteRun(const FileOperationServices& services, WindowDialogs& dialogs, ParamFile& param, RunWindow& window,
                  RunProgress& progress = RunProgress::none())
        : services_(services),
          engine_(services),
          dialogs_(dialogs),
          param_(param),
          window_(window),
          progress_(progress) {}

    // Runs through every row. The question's text and answer are clear before and after, also
    // when a failure thrown by a step ends the run and goes to the caller.
    void run(const PairDeleteInput& input);

private:
    // Deletes one file with the run's engine; Done only when it is gone.
    OperationResult remove(const QString& path);

    const FileOperationServices services_;
    // The run's own: whether files may go for good is asked once a run, and only in that run.
    FileOperation engine_;
    WindowDialogs& dialogs_;
    ParamFile& param_;
    RunWindow& window_;
    RunProgress& progress_;
};

}  // namespace zelvorn
