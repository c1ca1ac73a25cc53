// A staged pair takes its names, and a move's source goes, under the rules for an error at any of
// these steps. A worn card may fail any call; whatever fails, each pair stays whole in one place at
// least, and no index file stands under its name beside a movie file it never stood beside:
//
// 1. An error never removes the last copy of anything. Once a move's source file is gone, or may
//    be (its removal succeeded, or its outcome cannot be told, or its folder could not be
//    flushed), the destination's copy stays whatever fails afterwards, and so does the rest of
//    the source.
// 2. A name that was given counts as given, flushed or not. A pair that cannot be completed is
//    taken back index file first; its movie file follows only once the index file's take-back
//    is done and flushed. An index file that cannot be taken back keeps its movie file with it.
// 3. An older index file at the destination steps aside (parked) before the new movie file takes
//    its name, and comes back only where nothing new took a name beside it, or may have. Once a
//    new movie file has replaced an older one, the older pair cannot come back: the new index
//    file follows, and where it cannot, the new movie file stays alone.
// 4. A take-back that fails is told, never dropped: the pair's record says which file was left
//    where, and its one message comes from that.

#include "transfer/pair_commit.h"

namespace zelvorn {

namespace {

// A file that took its name leaves it again; one that stays under it is noted (rule 4). True when
// nothing of it stands there any more, surely.
bool takeBackOrNote(FileSteps& steps, StagedFile& staged) {
    if (!staged.committed || steps.takeBack()) return true;
    if (staged.committed) staged.note = Note::NotPutBack;
    return false;
}

}  // namespace

PairCommit::PairCommit(OperationContext& context, StagedFile& index, StagedFile& movie)
    : context_(context),
      index_(index),
      movie_(movie),
      indexSteps_(context_, index),
      movieSteps_(context_, movie),
      older_(indexSteps_, context_, index) {}

Result PairCommit::run() {
    if (index_.replacing)
        if (const Result parked = older_.park(); !parked.ok()) return undo(parked);
    Result result = movieSteps_.commit();
    if (!result.ok()) {
        // A movie file that replaced another goes on with its index file (rule 3).
        if (!movie_.replacing || !movie_.committed) return undo(result);
        // The movie file's new name must be on the disk before the index file takes its own, or a
        // power cut could leave the new index file beside the older movie file.
        if (!movieSteps_.flushAgain()) return undo(result);
    }
    // The older movie file is gone for good, and its index file with it, before anything more is
    // renamed: a move within a card takes its source's names along, and a run that finds nothing
    // left to move would never come here to sweep it away.
    if (movie_.replacing) older_.drop();
    const Result indexResult = indexSteps_.commit();
    // Arrived, and only its source's folder could not be flushed: the pair is whole here.
    if (!indexResult.ok() && index_.arrived) {
        older_.drop();
        return result.ok() ? indexResult : result;
    }
    if (result.ok()) result = indexResult;
    if (!result.ok()) return undo(result);
    older_.drop();
    // The source's index file first: the pair's key leaves the source before its movie file.
    result = indexSteps_.finish();
    if (!result.ok()) return index_.sourceGone ? result : undo(result);
    return movieSteps_.finish();
}

// The pair could not be completed: back out of the destination, index file first (rule 2), and
// the older index file back where nothing new stands beside it, or may (rule 3). What stays where
// is noted for the pair's message.
Result PairCommit::undo(Result result) {
    if (backOut())
        older_.putBack();
    else
        older_.drop();
    // A new index file under its name tells of its own; the older one's leaving needs no word then.
    if (older_.away() && !index_.committed && index_.note == Note::None) index_.note = Note::OlderRemoved;
    return result;
}

bool PairCommit::backOut() {
    if (movie_.committed && movie_.replacing) {
        // A new index file under its name, flushed or not, makes the pair whole: nothing to note.
        if (!index_.committed) movie_.note = movie_.destinationInDoubt ? Note::ReplacedInDoubt : Note::Replaced;
        return false;
    }
    // takeBack() is true once the file is gone again and that is flushed; committed stays while
    // the file still has its destination's name.
    if (index_.committed && !indexSteps_.takeBack()) {
        if (index_.committed) {
            index_.note = Note::NotPutBack;
            return false;
        }
        // Back at its source, but not surely on its disk: the movie file stays where it is too.
        index_.note = Note::TakeBackInDoubt;
        if (movie_.committed) movie_.note = Note::KeptForIndex;
        return false;
    }
    return takeBackOrNote(movieSteps_, movie_);
}

Result commitFile(OperationContext& context, StagedFile& staged) {
    FileSteps steps(context, staged);
    Result result = steps.commit();
    // Arrived, and only its source's folder could not be flushed: the file is whole here (rule 1).
    bool undo = !result.ok() && !staged.arrived;
    if (result.ok()) {
        result = steps.finish();
        undo = !result.ok() && !staged.sourceGone;
    }
    // A file that replaced another cannot go back: the older one is gone (rule 3).
    if (undo && !staged.replacing) takeBackOrNote(steps, staged);
    return result;
}

}  // namespace zelvorn
