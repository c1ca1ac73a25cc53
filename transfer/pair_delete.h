#pragma once
// The delete of the selected movie pairs: a question for each pair until the user answers yes to
// all or cancels, then the index file and, once it is gone, the movie file.

#include "transfer/outcome_text.h"
#include "transfer/pair_transfer.h"
#include "transfer/param_file.h"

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
    // host: the run's own, for its questions, its messages, the error reporter and its progress.
    // param: the window's, through which the delete question is asked.
    PairDeleteRun(const FileOperationServices& services, RunHost& host, ParamFile& param)
        : services_(services), host_(host), engine_(services), param_(param) {}

    // Runs through every row. The question's text and answer are clear before and after, also
    // when a failure thrown by a step ends the run and goes to the caller.
    void run(const PairDeleteInput& input);

    // Where each file the run deleted, or tried to, ended up.
    const std::vector<Outcome>& outcomes() const { return outcomes_; }

private:
    // Deletes one file with the run's engine, and tells its failure; Done only when it is gone. movie:
    // the pair's movie file, which stays while an index file's removal is in doubt.
    Result remove(const FilePath& path, Role role, const FilePath* movie);
    KeptMovie::There movieThere(const FilePath& movie);

    const FileOperationServices services_;
    RunHost& host_;
    // The run's own: whether files may go for good is asked once a run, and only in that run.
    FileOperation engine_;
    ParamFile& param_;
    std::vector<Outcome> outcomes_;
};

}  // namespace zelvorn
