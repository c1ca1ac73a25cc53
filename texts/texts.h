#pragma once
// Every text the program's logic shows the user, in one place: the main window's captions, the
// status line, the numbered messages, the error reporter's, and the copy, move and delete runs'
// and their file operations'. The views' own words (the dialogs, the progress window) are in
// ui/texts.h.

#include "platform/cause.h"
#include "platform/file_system.h"
#include "platform/operation.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace zelvorn {

// The main window's controls: the captions they are made with, and the ones the window gives them
// when it loads.
struct WindowTexts {
    QString source, destination;
    QString copy, move, remove, refresh, close, newFolder;
    QString copyTip, moveTip, removeTip, refreshTip, newFolderTip, cardFoldersTip;
    QString selectedTotal, freeSpace, movieGuard, selectionGuard, status;
    QString fileMenu, endProgram, settingsMenu, helpMenu, version;
};
const WindowTexts& windowTexts();

// The numbered messages of Msg_Disp.
namespace MessageNumber {
inline constexpr int16_t NotEnoughSpace = 2;
inline constexpr int16_t SameLocation = 3;
inline constexpr int16_t FileMissing = 4;
}  // namespace MessageNumber

// The status line's own kind beside the operations' codes: a run has ended.
inline constexpr uint8_t Status_Ended = 255;

// The status line for an operation's code: the running text with the count, "終了しました。" for
// a run that has ended, and the empty text for any other kind.
QString statusText(uint8_t kind, int16_t count, int32_t total);

// A numbered message's text, name being the file it is about; none for an unknown number.
std::optional<QString> messageText(int16_t number, const QString& name);

// The error reporter's title, and its message for a failure of the given cause and code under a
// routine's name: fixed words for a few causes, else the general message with the description.
QString errorTitle();
QString reportedText(Cause cause, int32_t code, const QString& name, const QString& description);

// What the user reads of an operation.
struct OperationWords {
    QString title;   // of the boxes and the progress window
    QString verb;    // in "… できませんでした"
    QString status;  // the status line while a run is at work
};
const OperationWords& wordsFor(Operation operation);

// The one message a failure shows: the operation, the file, the cause in the user's words and
// the system's own reason.
QString failureText(Operation operation, const QString& file, Cause cause, int err);
// Its lines after the file: the cause, and the system's reason where there is one.
QString failureCause(Cause cause, int err);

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
QString doneUnflushedText(Operation operation, const QString& file, Cause cause, int err);
// A move whose destination is whole, but whose source file is still there, or may be.
QString leftAtSourceText(const QString& file, Cause cause, int err);
QString sourceRemovalInDoubtText(const QString& file, Cause cause, int err);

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
