#pragma once
// The program's paths on the host, and the one place where host errors become reporter codes:
// a missing file 53, a missing folder of the path 76, a drive that is not ready 68.

#include "platform/drive_table.h"
#include "platform/failure.h"

#include <QString>
#include <QStringList>

namespace zelvorn {

enum class Target { File, Folder };

// The failure for errno err met on path; which of 53, 76 and 68 a missing entry gives
// depends on what is missing.
Failure hostFailure(const DriveTable& drives, const DrivePath& path, int err, Target target);

// The host path of a drive path; throws 52 for a malformed path, 68 for a drive not ready.
QString requireHostPath(const DriveTable& drives, const QString& drivePath);
QString requireHostPath(const DriveTable& drives, const DrivePath& path);

// Throws 68 or 76 unless path names an existing folder.
void requireFolder(const DriveTable& drives, const DrivePath& path);

// Names of the folder's subfolders or files, hidden ones left out, in the order a file
// manager shows them (letter case ignored). Throws like requireFolder when it cannot read them.
QStringList listSubfolders(const DriveTable& drives, const DrivePath& folder);
QStringList listFiles(const DriveTable& drives, const DrivePath& folder);

// Letter case ignored first, then exact, so the order is stable.
bool nameLess(const QString& a, const QString& b);

}  // namespace zelvorn
