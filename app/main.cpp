#include "app/command_line.h"
#include "app/tool_win.h"
#include "app/widgets/main_window.h"
#include "platform/app_info.h"
#include "platform/posix_file_system.h"
#include "platform/proc_mount_watch.h"
#include "transfer/asking.h"
#include "ui/qt_japanese_font.h"
#include "ui/qt_message_box.h"
#include "ui/qt_program_end.h"
#include "ui/qt_program_icon.h"
#include "ui/qt_progress.h"
#include "ui/qt_questions.h"
#include "ui/qt_version_window.h"
#include "ui/qt_web_opener.h"
#include "ui/qt_window_dialogs.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(zelvorn::App::Title);
    QApplication::setApplicationVersion(zelvorn::App::versionText());
    if (const std::optional<int> status = zelvorn::answerOnConsole(argc, argv)) return *status;

    QApplication app(argc, argv);
    if (const std::optional<int> status = zelvorn::refuseOtherArguments(QApplication::arguments())) return *status;
    QApplication::setStyle(new zelvorn::NoButtonIconStyle);
    // Before any window, start-up's messages included.
    zelvorn::useJapaneseFont();
    QApplication::setWindowIcon(zelvorn::programIcon());
    QApplication::setDesktopFileName(zelvorn::App::DesktopId);

    zelvorn::DriveTable drives = zelvorn::DriveTable::fromEnvironment();
    zelvorn::QtMessageBox boxes;
    zelvorn::QtProgramEnd programEnd;
    zelvorn::PosixFileSystem files;
    zelvorn::QtQuestions boxQuestions;
    zelvorn::QtWindowDialogs windowDialogs;
    zelvorn::QtProgress progress;
    // The time the user takes to answer is no work of a run: its progress window waits for work.
    zelvorn::AskingMessageBox messages(boxes, progress);
    zelvorn::AskingQuestions questions(boxQuestions, progress);
    zelvorn::AskingDialogs dialogs(windowDialogs, progress);
    zelvorn::QtWebOpener web;
    zelvorn::QtVersionWindow versionWindow(web);
    const zelvorn::ReadBack readBack =
        zelvorn::noReadBack(QApplication::arguments()) ? zelvorn::ReadBack::Never : zelvorn::ReadBack::OntoCards;
    zelvorn::Tool_Win form(
        {drives, messages, programEnd, files, questions, dialogs, progress, versionWindow, progress, readBack});
    zelvorn::MainWindow window(form);
    // Cards show up in the drive lists as they are mounted; a table given by the user stays fixed.
    std::unique_ptr<zelvorn::ProcMountWatch> mounts;
    if (drives.followsMounts()) {
        mounts = std::make_unique<zelvorn::ProcMountWatch>();
        form.followMounts(*mounts);
    }
    // Messages that start-up shows come before the window.
    form.Form_Load();
    window.show();
    return app.exec();
}
