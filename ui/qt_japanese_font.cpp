#include "ui/qt_japanese_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>

namespace zelvorn {

QString japaneseFontNote(const QStringList& familiesCoveringJapanese) {
    if (!familiesCoveringJapanese.isEmpty()) return {};
    return QStringLiteral(
        "zelvorn: no installed font covers Japanese, so the window's captions show as empty boxes.\n"
        "Install one, for example the package fonts-ipafont-gothic (apt-get install fonts-ipafont-gothic).\n");
}

void noteMissingJapaneseFontLater() {
    // By then the window has drawn its text, so the font database is already loaded.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QString note = japaneseFontNote(QFontDatabase::families(QFontDatabase::Japanese));
        if (note.isEmpty()) return;
        std::fputs(note.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    });
}

}  // namespace zelvorn
