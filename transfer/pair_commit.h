#pragma once
// A staged pair, or a lone staged file, takes its names, and a move's source goes: under the rules
// for an error at each step that pair_commit.cpp opens with.

#include "transfer/file_steps.h"
#include "transfer/operation_context.h"
#include "transfer/parked_file.h"
#include "transfer/staged_file.h"

namespace zelvorn {

class PairCommit {
public:
    PairCommit(OperationContext& context, StagedFile& index, StagedFile& movie);

    Result run();

private:
    Result undo(Result result);
    // Takes back what took a name at the destination; true when nothing new stands there, surely.
    bool backOut();

    OperationContext& context_;
    StagedFile& index_;
    StagedFile& movie_;
    FileSteps indexSteps_;
    FileSteps movieSteps_;
    ParkedFile older_;
};

// A lone file, as a pair's movie file would go without an index file.
Result commitFile(OperationContext& context, StagedFile& staged);

}  // namespace zelvorn
