#include "app/tool_win.h"
#include "app/widgets/main_window.h"
#include "platform/qt_message_box.h"
#include "platform/qt_program_end.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new zelvorn::NoButtonIconStyle);
    QApplication::setApplicationName(QStringLiteral("Zelvorn"));

    zelvorn::DriveTable drives = zelvorn::DriveTable::fromEnvironment();
    zelvorn::QtMessageBox messages;
    zelvorn::QtProgramEnd programEnd;
    zelvorn::Tool_Win form({drives, messages, programEnd});
    zelvorn::MainWindow window(form);
    // Messages that start-up shows come before the window.
    form.Form_Load();
    window.show();
    return app.exec();
}
