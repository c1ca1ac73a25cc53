#pragma once
// Paths in the program's own form, "e:\MQ_ROOT\100MQV01\A.MQV": a drive letter, a colon and
// backslash-separated folders. Doubled separators count as one; "." and ".." are resolved and
// never climb above the drive's root.

#include <QChar>
#include <QString>
#include <QStringList>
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

}  // namespace zelvorn
