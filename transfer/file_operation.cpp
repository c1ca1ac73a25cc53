/*
 * Carries out the engine's calls for one file. Each call builds a fresh OperationContext over the
 * same services, folders in doubt, volume facts and failure slot, so what one call learns carries
 * into the next: folders still to flush, each folder's volume and the failure that decided a call.
 * stage resets a StagedFile and runs FileSteps' prepare and then its write. Commits go through
 * PairCommit or commitFile, and deletes through the single FileDelete, whose permission answer
 * lasts as long as the engine. sourceOf and destinationOf read the staged flags as where each file
 * is now.
 */
#include "transfer/file_operation.h"

#include "transfer/file_steps.h"
#include "transfer/operation_context.h"
#include "transfer/pair_commit.h"

namespace zelvorn {

bool FileOperation::ready(const FilePath& file) {
    // A path that parsed as a drive path gives its letter. Otherwise driveLetter is tried on the
    // text as given, and a path with no letter at all is not ready.
    const auto letter = file.drivePath ? std::optional(file.drivePath->letter) : driveLetter(file.given);
    return letter && driveReady(services_, *letter);
}

Result FileOperation::fits(Operation operation, int64_t size, const FilePath& to) {
    // A destination with no drive path has no volume to look up, so it passes here and is left to
    // the later steps, which report it.
    if (!to.drivePath) return Result::Done;
    OperationContext context(services_, operation, foldersInDoubt_, volumes_, failure_);
    return FileSteps::fits(context, size, *to.drivePath);
}

Result FileOperation::stage(Operation operation, const FilePath& from, const FilePath& to, StagedFile& staged,
                            SourceName sourceName) {
    // The StagedFile is abandoned before each of its fields is set back to a fresh state, so
    // nothing from a file staged earlier in the same object carries into this one.
    staged.abandon();
    staged.files = &services_.files;
    staged.operation = operation;
    staged.staging = Staging::None;
    staged.replacing = false;
    staged.replaced = {};
    staged.committed = false;
    staged.arrived = false;
    staged.sourceGone = false;
    staged.sourceMissing = false;
    staged.sourceInDoubt = false;
    staged.destinationInDoubt = false;
    staged.note = Note::None;
    OperationContext context(services_, operation, foldersInDoubt_, volumes_, failure_);
    FileSteps steps(context, staged);
    // write runs only after prepare succeeded. A refused, cancelled or failed prepare returns its
    // own result with no data written.
    if (const auto r = steps.prepare(from, to); !r.ok()) return r;
    return steps.write(sourceName);
}

Result FileOperation::commitPair(StagedFile& index, StagedFile& movie) {
    OperationContext context(services_, movie.operation, foldersInDoubt_, volumes_, failure_);
    return PairCommit(context, index, movie).run();
}

Result FileOperation::commitFile(StagedFile& staged) {
    OperationContext context(services_, staged.operation, foldersInDoubt_, volumes_, failure_);
    return zelvorn::commitFile(context, staged);
}

Result FileOperation::remove(const FilePath& file) {
    OperationContext context(services_, Operation::Delete, foldersInDoubt_, volumes_, failure_);
    return delete_.remove(context, file);
}

FileAt FileOperation::sourceOf(const StagedFile& staged, Role role, const FilePath& file) {
    // The source counts as gone in three cases: it was missing when staged, or in a move its
    // rename-staged file was committed (the rename took its name), or its removal went through.
    // InDoubt outranks both. For example, a move staged as Renamed and committed, with
    // sourceInDoubt false, gives Gone and not there.
    const bool gone =
        staged.sourceMissing ||
        (staged.moving() && ((staged.staging == Staging::Renamed && staged.committed) || staged.sourceGone));
    const Place place = staged.sourceInDoubt ? Place::InDoubt : gone ? Place::Gone : Place::Named;
    return {role, file.shown(), place, !gone, Note::None};
}

FileAt FileOperation::destinationOf(const StagedFile& staged, Role role, const FilePath& file) {
    // The destination counts as named only once committed, and InDoubt wins over both. Its note
    // comes from the staged file, while the source's is always None.
    const Place place = staged.destinationInDoubt ? Place::InDoubt : staged.committed ? Place::Named : Place::Gone;
    return {role, file.shown(), place, staged.committed, staged.note};
}

}  // namespace zelvorn
