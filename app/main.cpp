#include "app/command_line.h"
#include "app/program_services.h"
#include "app/tool_win.h"
#include "app/widgets/main_window.h"
#include "platform/posix_file_system.h"
#include "platform/proc_mount_watch.h"
#include "texts/app_info.h"
#include "ui/qt_japanese_font.h"
#include "ui/qt_message_box.h"
#include "ui/qt_program_icon.h"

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

    zelvorn::PosixFileSystem files;
    zelvorn::DriveTable drives = zelvorn::DriveTable::fromEnvironment(files);
    zelvorn::ProgramServices services(QApplication::arguments(), drives, files);
    zelvorn::Tool_Win form(services.services());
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
