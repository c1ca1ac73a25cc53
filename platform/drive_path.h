#pragma once
// Paths in the program's own form, "e:\MQ_ROOT\100MQV01\A.MQV": a drive letter, a colon and
// backslash-separated folders. Doubled separators count as one; "." and ".." are resolved and
// never climb above the drive's root.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace zelvorn {

struct DrivePath {
    QChar letter;       // lower case
    QStringList parts;  // folders and file below the root, none empty

    // "c:\" for the root, "c:\A\B" otherwise: the form a directory list shows.
    QString text() const;
    QString name() const { return parts.isEmpty() ? QString() : parts.last(); }
    DrivePath parent() const;
    DrivePath child(const QString& name) const;
    bool operator==(const DrivePath&) const = default;

    static std::optional<DrivePath> parse(const QString& path);
};

// A drive path in the one form the program tells it: one backslash between parts, a root as
// "c:\". A pair's paths composed in a root folder carry a doubled one. What is no drive path
// stays as it is.
QString normalDrivePath(const QString& path);

// The whole grammar of a drive path lives in these two, so that parsing and mapping to the
// host can never read a path differently.

// The lower-case letter of "x:..." when the path starts with an ASCII letter and a colon.
inline std::optional<QChar> driveLetter(QStringView path) {
    if (path.size() < 2 || path[1] != u':') return std::nullopt;
    const char16_t c = path[0].unicode();
    if (c >= u'a' && c <= u'z') return QChar(c);
    if (c >= u'A' && c <= u'Z') return QChar(char16_t(c - u'A' + u'a'));
    return std::nullopt;
}

// Walks the parts after "x:": part(QStringView) for each folder or file, up() for each "..".
// Separators are "\" and "/"; empty parts and "." are dropped. Whoever keeps the parts makes
// up() stop at the root. A template, so the host mapping runs without a call or an allocation
// per part.
template <typename Part, typename Up>
void forEachPart(QStringView afterDrive, Part&& part, Up&& up) {
    const QChar* const end = afterDrive.cend();
    const QChar* start = afterDrive.cbegin();
    while (start != end) {
        const QChar* stop = start;
        while (stop != end && *stop != u'\\' && *stop != u'/') ++stop;
        const qsizetype size = stop - start;
        if (size == 2 && start[0] == u'.' && start[1] == u'.')
            up();
        else if (size != 0 && !(size == 1 && start[0] == u'.'))
            part(QStringView(start, size));
        start = stop == end ? end : stop + 1;
    }
}

}  // namespace zelvorn
