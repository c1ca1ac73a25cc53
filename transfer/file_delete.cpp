#include "transfer/file_operation.h"

#include "platform/app_info.h"
#include "transfer/operation_context.h"
#include "transfer/texts.h"

#include <QFile>
#include <cerrno>

namespace zelvorn {

namespace {

// A file gone from its folder, but not surely from the disk until the folder is flushed: a pair's
// movie file stays while its index file's removal is in doubt.
OperationResult flushed(OperationContext& context, const ResolvedPath& file) {
    const int err = context.services.files.syncFolder(file.hostFolder);
    if (err == 0) return OperationResult::Done;
    const OperationContext::Failure failure = context.failureOn(err, file.drivePath);
    context.services.messages.show(deletedUnflushedText(failure.file, failure.result, failure.err), App::Title,
                                   MessageButtons::Ok);
    return failure.result;
}

}  // namespace

OperationResult FileOperation::remove(const QString& path) {
    OperationContext context(services_, Operation::Delete, foldersInDoubt_);
    FileSystem& files = services_.files;
    OperationResult result = OperationResult::Failed;
    const auto file = context.resolve(path, result);
    if (!file) return result;  // resolving asked whether the drive is ready
    FileInfo info;
    if (const int err = files.status(file->host, info)) return context.failOn(err, file->drivePath);
    if (info.isFolder()) return context.fail(EISDIR, file->shown());

    // The trash only where it frees space: on the file system of the user's own trash.
    dev_t trash = 0;
    const bool trashHere = files.trashDevice(trash) == 0 && trash == info.device;
    if (trashHere && files.moveToTrash(file->host) == 0) {
        FileInfo after;
        const int gone = files.status(file->host, after);
        if (gone != ENOENT) return context.failOn(gone == 0 ? EEXIST : gone, file->drivePath);
        return flushed(context, *file);
    }

    if (permission_ == PermanentDelete::Ask) {
        const Answer answer =
            context.ask(QuestionKind::DeletePermanently, deleteForGoodQuestion(file->drivePath.letter, !trashHere));
        permission_ = answer == Answer::Yes ? PermanentDelete::Allowed : PermanentDelete::Refused;
    }
    if (permission_ == PermanentDelete::Refused) return OperationResult::Cancelled;
    if (const int err = files.remove(file->host)) return context.failOn(err, file->drivePath);
    return flushed(context, *file);
}

}  // namespace zelvorn
