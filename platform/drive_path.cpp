/*
 * Builds and parses DrivePath values. parse reads the letter with driveLetter and the rest with
 * forEachPart, so it splits a path the same way as the host mapping. text() and normalDrivePath
 * turn a path back into its single canonical form.
 */
#include "platform/drive_path.h"

namespace zelvorn {

QString DrivePath::text() const {
    QString s = QString(letter) + QStringLiteral(":\\");
    s += parts.join(QLatin1Char('\\'));
    return s;
}

QString normalDrivePath(const QString& path) {
    const auto parsed = DrivePath::parse(path);
    // Example: "E:\MQ_ROOT\\A.MQV" becomes "e:\MQ_ROOT\A.MQV". Text without a drive letter comes
    // back unchanged.
    return parsed ? parsed->text() : path;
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
    const auto letter = driveLetter(path);
    if (!letter) return std::nullopt;
    DrivePath result{*letter, {}};
    forEachPart(
        QStringView(path).mid(2), [&](QStringView part) { result.parts.append(part.toString()); },
        [&] {
            // This is the clamp forEachPart leaves to its caller: "e:\..\A" yields parts ["A"],
            // because a ".." at the root removes nothing.
            if (!result.parts.isEmpty()) result.parts.removeLast();
        });
    return result;
}

}  // namespace zelvorn
