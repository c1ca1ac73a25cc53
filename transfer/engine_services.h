#pragma once
// What the file operations work through: the drive table, the one door to the disk, and the
// questions and progress that reach the user.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "transfer/questions.h"
#include "transfer/read_back.h"
#include "transfer/run_host.h"

namespace zelvorn {

struct FileOperationServices {
    const DriveTable& drives;
    FileSystem& files;
    Questions& questions;
    Progress& progress;
    ReadBack readBack = ReadBack::OntoCards;
};

// Whether a drive is ready for the file operations: still there, still the volume it was, and
// readable. Asked at every step that writes, and after every failed call.
inline bool driveReady(const FileOperationServices& services, QChar letter) {
    return services.drives.isReady(letter, services.files);
}

}  // namespace zelvorn
