/*
 * Parses a drive path once and maps both the file and its parent folder to encoded host paths, for
 * the steps to use without mapping again.
 */
#include "transfer/file_path.h"

#include <QFile>

namespace zelvorn {

FilePath FilePath::of(const DriveTable& drives, const QString& drivePath) {
    FilePath path{drivePath, DrivePath::parse(drivePath), std::nullopt};
    // A path that does not parse, or has no parts after its drive, keeps resolved empty. So does
    // one where the file or its folder has no host path.
    if (!path.drivePath || path.drivePath->parts.isEmpty()) return path;
    const auto host = drives.hostPath(*path.drivePath);
    const auto folder = drives.hostPath(path.drivePath->parent());
    if (host && folder)
        path.resolved = ResolvedPath{*path.drivePath, QFile::encodeName(*host), QFile::encodeName(*folder)};
    return path;
}

}  // namespace zelvorn
