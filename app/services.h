#pragma once
// The host services that the window's routines call on; tests hand in doubles.

#include "platform/clock.h"
#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/progress.h"
#include "platform/questions.h"
#include "platform/run_job.h"
#include "platform/run_progress.h"
#include "platform/version_window.h"
#include "platform/window_dialogs.h"
#include "transfer/read_back.h"

namespace zelvorn {

struct Services {
    DriveTable& drives;
    MessageBoxService& messages;
    ProgramEnd& programEnd;
    FileSystem& files;
    Questions& questions;
    WindowDialogs& dialogs;
    Progress& progress;
    VersionWindow& versionWindow;
    // What a whole copy, move or delete run tells of its progress; the files' data goes to progress.
    RunProgress& runProgress = RunProgress::none();
    // Whether copies onto a card are read back before they take their names.
    ReadBack readBack = ReadBack::OntoCards;
    // Where a run's file work goes: on a thread of its own while the window waits, or in place.
    RunJobs& jobs = RunJobs::inPlace();
    // The time a run is measured by: how long it goes before the window stops offering commands.
    const Clock& clock = steadyClock();
};

}  // namespace zelvorn
