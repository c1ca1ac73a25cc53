#pragma once
// Every text that the copy, move and delete runs and their file operations show the user, in
// one place.

#include "platform/file_system.h"
#include "platform/host_errors.h"
#include "platform/operation.h"

#include <QString>

namespace zelvorn {

// What the user reads of an operation.
struct OperationWords {
    QString title;   // of the boxes and the progress window
    QString verb;    // in "… できませんでした"
    QString status;  // the status line while a run is at work
};
const OperationWords& wordsFor(Operation operation);

// The one message a failure shows: the operation, the file, the cause in the user's words and
// the system's own reason.
QString failureText(Operation operation, const QString& file, OperationResult result, int err);
// Its lines after the file: the cause, and the system's reason where there is one.
QString failureCause(OperationResult result, int err);

// The runs' own words.
QString cancelledText();
QString goOnQuestion();
QString deleteQuestion(const QString& indexName);

// The file operation's questions.
QString createFolderQuestion(const QString& folder);
QString replaceQuestion(const QString& file, const FileInfo& existing, const FileInfo& incoming);
// trashElsewhere: the trash lies on another disk than the drive, so trashing frees nothing there.
QString deleteForGoodQuestion(QChar drive, bool trashElsewhere);

// Done, but a flush after it failed: the files are in place, not surely on the disk.
QString doneUnflushedText(Operation operation, const QString& file, OperationResult result, int err);
// A move whose destination is whole, but whose source file is still there, or may be.
QString leftAtSourceText(const QString& file, OperationResult result, int err);
QString sourceRemovalInDoubtText(const QString& file, OperationResult result, int err);

// What a failure left where: a line under its message.
QString sourceKeptLine(const QString& file);
QString notPutBackLine(const QString& file);
QString takeBackInDoubtLine(const QString& index);
QString keptForIndexLine(const QString& movie);
// The new movie file took the place of the older one, and its index file could not follow.
QString replacedMovieLine(const QString& movie);
QString replacedInDoubtLine(const QString& movie);
// The older index file of a replace, which could not stay beside the new movie file or come back.
QString olderIndexRemovedLine(const QString& index);
QString sourceIndexKeptLine(const QString& index);
QString movieKeptLine(const QString& movie);
// The same where whether the movie file is there could not be told.
QString movieNotDeletedLine(const QString& movie);

}  // namespace zelvorn
