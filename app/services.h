#pragma once
// The host services that the window's routines call on; tests hand in doubles.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "platform/steady_clock.h"
#include "transfer/message_box.h"
#include "transfer/read_back.h"
#include "transfer/run_host.h"
#include "transfer/window_dialogs.h"
#include "ui/desktop.h"

namespace zelvorn {

struct Services {
    DriveTable& drives;
    MessageBoxService& messages;
    ProgramEnd& programEnd;
    FileSystem& files;
    WindowDialogs& dialogs;
    VersionWindow& versionWindow;
    // Where a copy, move or delete run goes, with the host it asks everything of.
    RunCarrier& runs;
    // Whether copies onto a card are read back before they take their names.
    ReadBack readBack = ReadBack::OntoCards;
    // The time a run is measured by: how long it goes before the window stops offering commands.
    const Clock& clock = steadyClock();
};

}  // namespace zelvorn
