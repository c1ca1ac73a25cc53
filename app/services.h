#pragma once
// The host services that the window's routines call on; tests hand in doubles.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/questions.h"
#include "platform/version_window.h"
#include "transfer/progress.h"

namespace zelvorn {

struct Services {
    DriveTable& drives;
    MessageBoxService& messages;
    ProgramEnd& programEnd;
    FileSystem& files;
    Questions& questions;
    Progress& progress;
    VersionWindow& versionWindow;
};

}  // namespace zelvorn
