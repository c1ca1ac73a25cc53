#pragma once
// The steps of one file's transfer over its staged file, for the engine's own use. Every step
// that fails tells its context once and leaves what the steps before it had made to the staged
// file's own undoing.

#include "transfer/data_copy.h"
#include "transfer/operation_context.h"
#include "transfer/staged_file.h"

namespace zelvorn {

class FileSteps {
public:
    FileSteps(OperationContext& context, StagedFile& staged) : context_(context), staged_(staged) {}

    // Refuses a file of size bytes that the target's file system could never hold, before anything
    // is asked or made; Done where that cannot be known.
    static Result fits(OperationContext& context, int64_t size, const DrivePath& target);
    Result prepare(const FilePath& from, const FilePath& to);
    Result write(SourceName sourceName);
    // The staged file takes its name (committed), and its folder is flushed (arrived).
    Result commit();
    // A committed file's folders flushed once more; true, and arrived, when that worked.
    bool flushAgain();
    // A committed move's source goes (sourceGone, also when that is in doubt), and its folder is
    // flushed.
    Result finish();
    // A committed file leaves its place again: removed, or renamed back to its source. True only
    // when that has happened and is flushed.
    bool takeBack();

    // Tells a failure of the file's, naming the file at fault.
    Result failAt(FaultSide side, int err);

private:
    Result stillThere();
    Result prepareDestination();
    Result makeFolders(const DrivePath& folder);
    Result copy();
    int readBack(const ProgressReport& report, FaultSide& side, std::optional<Cause>& verdict);
    void makeOrdinary(const QByteArray& path);
    bool readOnly(const ResolvedPath& path);

    FileSystem& files() { return context_.services.files; }
    bool moving() const { return staged_.moving(); }

    OperationContext& context_;
    StagedFile& staged_;
    FileInfo folder_;
};

}  // namespace zelvorn
