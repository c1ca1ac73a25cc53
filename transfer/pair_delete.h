#pragma once
// The delete of the selected movie pairs: a question for each pair until the user answers yes to
// all or cancels, then the index file and, once it is gone, the movie file.

#include "platform/param_file.h"
#include "platform/run_progress.h"
#include "platform/window_dialogs.h"
#include "transfer/outcome_text.h"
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
    // messages: the run's own, for its failures and the error reporter.
    PairDeleteRun(const FileOperationServices& services, MessageBoxService& messages, WindowDialogs& dialogs,
                  ParamFile& param, RunWindow& window, RunProgress& progress = RunProgress::none())
        : services_(services),
          messages_(messages),
          engine_(services),
          dialogs_(dialogs),
          param_(param),
          window_(window),
          progress_(progress) {}

    // Runs through every row. The question's text and answer are clear before and after, also
    // when a failure thrown by a step ends the run and goes to the caller.
    void run(const PairDeleteInput& input);

    // Where each file the run deleted, or tried to, ended up.
    const std::vector<Outcome>& outcomes() const { return outcomes_; }

private:
    // Deletes one file with the run's engine, and tells its failure; Done only when it is gone. movie:
    // the pair's movie file, which stays while an index file's removal is in doubt.
    OperationResult remove(const QString& path, Role role, const QString& movie);
    KeptMovie::There movieThere(const QString& movie);

    const FileOperationServices services_;
    MessageBoxService& messages_;
    // The run's own: whether files may go for good is asked once a run, and only in that run.
    FileOperation engine_;
    WindowDialogs& dialogs_;
    ParamFile& param_;
    RunWindow& window_;
    RunProgress& progress_;
    std::vector<Outcome> outcomes_;
};

}  // namespace zelvorn
