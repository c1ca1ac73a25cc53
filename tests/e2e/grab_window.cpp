// Saves a picture of one X window: grab_window WINDOW-ID FILE.PNG

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

// Reads the window id as decimal, 0x hex or leading-zero octal, grabs it through the primary
// screen and returns 2 for wrong arguments or id, 1 when the grab or save fails, else 0.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_window WINDOW-ID FILE.PNG\n");
        return 2;
    }
    bool ok = false;
    const WId id = QByteArray(argv[1]).toULongLong(&ok, 0);
    if (!ok) return 2;
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(id);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
