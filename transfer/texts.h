#pragma once
// Every text that the copy, move and delete runs and their file operations show the user, in
// one place.

#include "platform/file_system.h"
#include "platform/host_errors.h"
#include "platform/operation.h"

#include <QString>

namespace zelvorn {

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

// What a failure left where, after the pair's take-back: a line under its failure's text.
QString notPutBackLine(const QString& file);
QString leftUnflushedLine(bool pair, const QString& destination);
QString olderMovieReplacedLine(const QString& movie);
// A move whose destination is whole, but whose source file could not surely go.
QString leftAtSourceText(const QString& file, OperationResult result, int err);
// A delete whose file left its folder, but not surely the disk.
QString deletedUnflushedText(const QString& file, OperationResult result, int err);

}  // namespace zelvorn
