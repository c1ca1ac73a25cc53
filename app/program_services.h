#pragma once
// The services the program runs on, wired as main() wires them: the real message boxes, dialogs
// and runs, with their questions and progress window, over the given drives and file system, and the read-back as the
// command line sets it. Tests build the same to follow a setting from the command line to the disk.

#include "app/services.h"
#include "ui/qt_message_box.h"
#include "ui/qt_program_end.h"
#include "ui/qt_questions.h"
#include "ui/qt_run_host.h"
#include "ui/qt_version_window.h"
#include "ui/qt_web_opener.h"
#include "ui/qt_window_dialogs.h"

#include <QStringList>

namespace zelvorn {

class ProgramServices {
public:
    ProgramServices(const QStringList& arguments, DriveTable& drives, FileSystem& files);
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    Services services();

private:
    DriveTable& drives_;
    FileSystem& files_;
    QtMessageBox boxes_;
    QtProgramEnd programEnd_;
    QtQuestions questions_;
    QtWindowDialogs dialogs_;
    QtRunCarrier runs_{boxes_, questions_, dialogs_};
    QtWebOpener web_;
    QtVersionWindow versionWindow_{web_};
    const ReadBack readBack_;
};

}  // namespace zelvorn
