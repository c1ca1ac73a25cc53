// A staged pair takes its names, and a move's source goes, under the rules for an error at any of
// these steps. A worn card may fail any call; whatever fails, each pair stays whole in one place at
// least, and no index file stands under its name without its movie file:
//
// 1. An error never removes the last copy of anything. Once a move's source file is gone, or may
//    be (its removal succeeded, or its outcome cannot be told, or its folder could not be
//    flushed), the destination's copy stays whatever fails afterwards, and so does the rest of
//    the source.
// 2. A name that was given counts as given, flushed or not. A pair that cannot be completed is
//    taken back index file first; its movie file follows only once the index file's take-back
//    is done and flushed. An index file that cannot be taken back keeps its movie file with it.
// 3. Once a file has replaced an older one, the pair only goes forward: the replaced file cannot
//    come back, so the index file takes its name too.
// 4. A take-back that fails is told, never dropped: the pair's record says which file was left
//    where, and its one message comes from that.

#include "transfer/file_operation.h"
#include "transfer/file_steps.h"

#include <optional>

namespace zelvorn {

namespace {

class PairCommit {
public:
    PairCommit(const FileOperationServices& services, std::set<QByteArray>& foldersInDoubt, VolumeFacts& volumes,
               std::optional<FileFailure>& failure, StagedFile& index, StagedFile& movie)
        : context_(services, movie.operation, foldersInDoubt, volumes, failure),
          index_(index),
          movie_(movie),
          indexSteps_(context_, index),
          movieSteps_(context_, movie) {}

    OperationResult run();

private:
    OperationResult undo(OperationResult result);

    OperationContext context_;
    StagedFile& index_;
    StagedFile& movie_;
    FileSteps indexSteps_;
    FileSteps movieSteps_;
};

OperationResult PairCommit::run() {
    OperationResult result = movieSteps_.commit();
    if (result != OperationResult::Done) {
        // A movie file that replaced another goes on with its index file (rule 3).
        if (!movie_.replacing || !movie_.committed) return undo(result);
        // The movie file's new name must be on the disk before the index file takes its own, or a
        // power cut could leave the new index file beside the older movie file.
        if (!movieSteps_.flushAgain()) return undo(result);
    }
    const OperationResult indexResult = indexSteps_.commit();
    // Arrived, and only its source's folder could not be flushed: the pair is whole here.
    if (indexResult != OperationResult::Done && index_.arrived)
        return result == OperationResult::Done ? indexResult : result;
    if (result == OperationResult::Done) result = indexResult;
    if (result != OperationResult::Done) return undo(result);
    // The source's index file first: the pair's key leaves the source before its movie file.
    result = indexSteps_.finish();
    if (result != OperationResult::Done) return index_.sourceGone ? result : undo(result);
    return movieSteps_.finish();
}

// The pair could not be completed: back out of the destination, index file first (rule 2), unless
// something there was replaced (rule 3). What stays where is noted for the pair's message.
OperationResult PairCommit::undo(OperationResult result) {
    const bool replaced = (movie_.committed && movie_.replacing) || (index_.committed && index_.replacing);
    if (replaced) {
        // An older index file stays beside the new movie file only where there was one.
        if (!index_.committed && movie_.committed)
            movie_.note = index_.replacing ? Note::ReplacedOlder : Note::ReplacedLone;
        return result;
    }
    // takeBack() is true once the file is gone again and that is flushed; committed stays while
    // the file still has its destination's name.
    if (index_.committed && !indexSteps_.takeBack()) {
        if (index_.committed) {
            index_.note = Note::NotPutBack;
            return result;
        }
        // Back at its source, but not surely on its disk: the movie file stays where it is too.
        index_.note = Note::TakeBackInDoubt;
        if (movie_.committed) movie_.note = Note::KeptForIndex;
        return result;
    }
    if (movie_.committed && !movieSteps_.takeBack() && movie_.committed) movie_.note = Note::NotPutBack;
    return result;
}

}  // namespace

OperationResult FileOperation::commitPair(StagedFile& index, StagedFile& movie) {
    return PairCommit(services_, foldersInDoubt_, volumes_, failure_, index, movie).run();
}

}  // namespace zelvorn
