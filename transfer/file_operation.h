#pragma once
// One file copied, moved or deleted so that no byte is ever lost: a copy is written under a
// hidden name and renamed only once it is whole and on the disk; a move removes its source only
// after that; a failure or a cancel leaves the source and any earlier destination file as they
// were. The user is asked before a file is replaced or a folder is made, and is told of every
// failure once, in words, before the result goes back to the caller.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/questions.h"
#include "transfer/operation_result.h"
#include "transfer/progress.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

struct FileOperationServices {
    const DriveTable& drives;
    FileSystem& files;
    Questions& questions;
    Progress& progress;
    MessageBoxService& messages;
};

// A file that a transfer replaced, waiting under a hidden name beside its place until the caller
// restores it (the file that replaced it must be gone by then) or drops it.
struct ReplacedFile {
    QString shown;  // the place as a drive path
    QByteArray place;
    QByteArray kept;
    bool held() const { return !kept.isEmpty(); }
};

// Whether a file that the trash cannot take (or where trashing frees no space) may be deleted
// for good. A caller that keeps one value for a whole run asks the user at most once.
enum class PermanentDelete { Ask, Allowed, Refused };

class FileOperation {
public:
    explicit FileOperation(const FileOperationServices& services) : services_(services) {}

    // Copies or moves the file at from (a drive path) to the file path to. Returns 0, 1223 when
    // the user cancelled, or a failure from OperationResult. With keep, a file that the user
    // agreed to replace is kept aside there rather than dropped.
    int32_t transfer(Operation operation, const QString& from, const QString& to, ReplacedFile* keep = nullptr);

    // Deletes for good a file that a transfer has just made, to undo it: its source still holds
    // the bytes, so neither the trash nor a question has a part in it. Returns 0, or the failure
    // it told the user of.
    int32_t discard(const QString& path);

    // Puts a kept file back in its place. Returns 0, or the failure it told the user of.
    int32_t restore(ReplacedFile& replaced);
    void drop(ReplacedFile& replaced);

    // Moves the file into the user's trash where that frees space on its disk; elsewhere deletes
    // it for good once permission allows. Returns 0 only when the file is gone from its folder,
    // 1223 when permission was refused.
    int32_t remove(const QString& path, PermanentDelete& permission);

private:
    FileOperationServices services_;
};

}  // namespace zelvorn
