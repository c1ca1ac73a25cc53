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

// Whether a file that the trash cannot take (or where trashing frees no space) may be deleted
// for good. A caller that keeps one value for a whole run asks the user at most once.
enum class PermanentDelete { Ask, Allowed, Refused };

class FileOperation {
public:
    explicit FileOperation(const FileOperationServices& services) : services_(services) {}

    // Copies or moves the file at from (a drive path) to the file path to. Returns 0, 1223 when
    // the user cancelled, or a failure from OperationResult.
    int32_t transfer(Operation operation, const QString& from, const QString& to);

    // Moves the file into the user's trash where that frees space on its disk; elsewhere deletes
    // it for good once permission allows. Returns 0 only when the file is gone from its folder,
    // 1223 when permission was refused.
    int32_t remove(const QString& path, PermanentDelete& permission);

private:
    FileOperationServices services_;
};

}  // namespace zelvorn
