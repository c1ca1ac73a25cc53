#pragma once
// A file's path in the two forms the engine needs: the drive path the user reads, and the host
// path the disk takes.

#include "platform/drive_path.h"
#include "platform/drive_table.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvorn {

// A drive path with its host form.
struct ResolvedPath {
    DrivePath drivePath;
    QByteArray host;        // the file
    QByteArray hostFolder;  // the folder that holds it
    QString shown() const { return drivePath.text(); }
};

// A file's path as a run hands it to each step, parsed and mapped to the host once: the drive path
// for the words, the host path for the disk. Whether its drive is ready is still asked at each step.
struct FilePath {
    QString given;                         // as the caller wrote it
    std::optional<DrivePath> drivePath;    // none: no drive path at all
    std::optional<ResolvedPath> resolved;  // none: it names no file, or no drive is behind it

    static FilePath of(const DriveTable& drives, const QString& drivePath);
    // The normal form where it has one, as the messages name files.
    QString shown() const { return drivePath ? drivePath->text() : given; }
};

}  // namespace zelvorn
