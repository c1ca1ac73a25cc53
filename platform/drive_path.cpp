#include "platform/drive_path.h"

namespace zelvorn {

QString DrivePath::text() const {
    QString s = QString(letter) + QStringLiteral(":\\");
    s += parts.join(QLatin1Char('\\'));
    return s;
}

DrivePath DrivePath::parent() const {
    DrivePath p = *this;
    if (!p.parts.isEmpty()) p.parts.removeLast();
    return p;
}

DrivePath DrivePath::child(const QString& name) const {
    DrivePath p = *this;
    p.parts.append(name);
    return p;
}

std::optional<DrivePath> DrivePath::parse(const QString& path) {
    if (path.size() < 2 || path[1] != QLatin1Char(':')) return std::nullopt;
    const QChar letter = path[0].toLower();
    if (letter < QLatin1Char('a') || letter > QLatin1Char('z')) return std::nullopt;
    DrivePath result{letter, {}};
    const QStringView rest = QStringView(path).mid(2);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && rest[i] != QLatin1Char('\\') && rest[i] != QLatin1Char('/')) continue;
        const QStringView part = rest.mid(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == u".") continue;
        if (part == u"..") {
            if (!result.parts.isEmpty()) result.parts.removeLast();
            continue;
        }
        result.parts.append(part.toString());
    }
    return result;
}

}  // namespace zelvorn
