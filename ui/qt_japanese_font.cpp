#include "ui/qt_japanese_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTimer>
#include <cstdio>

namespace zelvorn {

namespace {

// The proportional faces of the fonts the package depends on, and of their near kin: their Latin
// letters are spaced as text, not as the columns of a terminal.
const char* const PreferredFamilies[] = {"Noto Sans CJK JP", "IPAPGothic",         "VL PGothic",
                                         "IPAexGothic",      "Source Han Sans JP", "TakaoPGothic"};

}  // namespace

QString japaneseFontNote(const QStringList& familiesCoveringJapanese) {
    if (!familiesCoveringJapanese.isEmpty()) return {};
    return QStringLiteral(
        "zelvorn: no installed font covers Japanese, so the window's captions show as empty boxes.\n"
        "Install one, for example the package fonts-ipafont-gothic (apt-get install fonts-ipafont-gothic).\n");
}

QString japaneseFontFamily(const QString& current, const QStringList& familiesCoveringJapanese) {
    if (familiesCoveringJapanese.contains(current)) return current;
    for (const char* preferred : PreferredFamilies)
        if (familiesCoveringJapanese.contains(QLatin1String(preferred))) return QString::fromLatin1(preferred);
    return familiesCoveringJapanese.value(0);
}

void useJapaneseFont() {
    const QStringList covering = QFontDatabase::families(QFontDatabase::Japanese);
    QStringList proportional;
    for (const QString& family : covering)
        if (!QFontDatabase::isFixedPitch(family)) proportional << family;
    QFont font = QApplication::font();
    const QString family =
        japaneseFontFamily(QFontInfo(font).family(), proportional.isEmpty() ? covering : proportional);
    if (!family.isEmpty()) {
        font.setFamilies({family});
        QApplication::setFont(font);
        return;
    }
    // Told once the event loop runs, beside the first window rather than before it.
    QTimer::singleShot(0, QCoreApplication::instance(), [note = japaneseFontNote(covering)] {
        std::fputs(note.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    });
}

}  // namespace zelvorn
