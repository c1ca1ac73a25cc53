#include "transfer/file_delete.h"

#include "texts/texts.h"
#include "transfer/operation_context.h"

namespace zelvorn {

Result FileDelete::remove(OperationContext& context, const FilePath& path) {
    context.phase = Phase::Delete;
    removed_ = Place::Named;
    FileSystem& files = context.services.files;
    Result result = Cause::Other;
    const auto file = context.resolve(path, result);
    if (!file) return result;  // resolving asked whether the drive is ready
    FileInfo info;
    if (const int err = files.status(file->host, info)) {
        // Nothing there to delete, on a drive that is still there: a card that went is not ready.
        const Result failed = context.failOn(err, file->drivePath);
        if (failed == Cause::NotFound) removed_ = Place::Gone;
        return failed;
    }
    if (info.isFolder()) return context.failAsCall(Cause::IsAFolder, file->shown());

    // The trash only where it frees space: on the file system of the user's own trash.
    dev_t trash = 0;
    const bool trashHere = files.trashDevice(trash) == 0 && trash == info.device;
    if (trashHere && files.moveToTrash(file->host) == 0) {
        // The trash said it took the file; whether it left its folder is asked, and may not be told.
        removed_ = Place::InDoubt;
        FileInfo after;
        const int gone = files.status(file->host, after);
        if (gone == 0) {
            removed_ = Place::Named;
            return context.fail(Cause::StillThere, 0, file->shown());
        }
        if (causeOf(gone) != Cause::NotFound) return context.failOn(gone, file->drivePath);
    } else {
        if (permission_ == PermanentDelete::Ask) {
            const Answer answer =
                context.ask(QuestionKind::DeletePermanently, deleteForGoodQuestion(file->drivePath.letter, !trashHere));
            permission_ = answer == Answer::Yes ? PermanentDelete::Allowed : PermanentDelete::Refused;
        }
        if (permission_ == PermanentDelete::Refused) return Cause::Cancelled;
        if (const int err = files.remove(file->host)) {
            // A worn card may fail a removal it carried out: a file plainly gone was deleted, and
            // one that cannot be looked for is not said to have stayed.
            const Place left = context.lookAfterFailure(*file);
            if (left != Place::Gone) {
                if (left == Place::InDoubt) removed_ = Place::InDoubt;
                return context.failOn(err, file->drivePath);
            }
        }
    }
    // Gone from its folder, but not surely from the disk until the folder is flushed: a pair's
    // movie file stays while its index file's removal is in doubt.
    removed_ = Place::InDoubt;
    if (const int err = files.syncFolder(file->hostFolder)) return context.failOn(err, file->drivePath);
    removed_ = Place::Gone;
    return Result::Done;
}

}  // namespace zelvorn
