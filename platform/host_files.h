#pragma once
// The program's paths on the host, and the one place where host errors become reporter codes:
// a missing file 53, a missing folder of the path 76, a drive that is not ready 68. Every
// question to the disk here goes through the file system the caller hands in.

#include "platform/drive_table.h"
#include "platform/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zelvorn {

enum class Target { File, Folder };

// The failure for errno err met on path; which of 53, 76 and 68 a missing entry gives
// depends on what is missing.
Failure hostFailure(const DriveTable& drives, FileSystem& files, const DrivePath& path, int err, Target target);
Failure hostFailure(const DriveTable& drives, FileSystem& files, const QString& drivePath, int err, Target target);

// The host path of a drive path; throws 52 for a malformed path, 68 for a letter without drive.
QString requireHostPath(const DriveTable& drives, const QString& drivePath);
QString requireHostPath(const DriveTable& drives, const DrivePath& path);

// Throws 68 or 76 unless path names an existing folder.
void requireFolder(const DriveTable& drives, FileSystem& files, const DrivePath& path);

// Makes the one folder that a drive path names, in a folder that exists. Throws 75 when the name
// is taken, 76 when a folder of the path is missing, 68 when the drive is not ready (a card no
// longer mounted included), 52 for a name the file system refuses.
void makeFolder(const DriveTable& drives, FileSystem& files, const QString& drivePath);

// Names of the folder's subfolders or files, in the order a file manager shows them (letter
// case ignored). Hidden names are left out, and so are names no drive path can lead back to.
// Throws like requireFolder when it cannot read them all.
QStringList listSubfolders(const DriveTable& drives, FileSystem& files, const DrivePath& folder);
QStringList listFiles(const DriveTable& drives, FileSystem& files, const DrivePath& folder);

// The size of the regular file at a drive path, asked through files; throws the mapped failure
// when it has none.
int64_t requireFileSize(const DriveTable& drives, FileSystem& files, const QString& drivePath);
// The same for a drive path already mapped to its host path.
int64_t requireFileSize(const DriveTable& drives, FileSystem& files, const DrivePath& path, const QByteArray& host);

// Bytes of the drive's file system that the user may still fill; drive is "e:" or any path on it.
// Throws 68 for a drive that is not ready.
int64_t availableBytes(const DriveTable& drives, FileSystem& files, const QString& drive);

// An existing file opened read-only for reads at given offsets; closed when it goes. A read
// that fails on a folder, a pipe or a device reports it as no regular file.
// Never writes, creates or truncates, and never blocks on a device or a pipe.
class ReadOnlyFile {
public:
    ReadOnlyFile(const DriveTable& drives, FileSystem& files, const QString& drivePath);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Reads into the caller's buffer; gives the bytes read, fewer at the end of the file.
    qsizetype readInto(int64_t offset, char* buffer, qsizetype size) const;

private:
    const DriveTable& drives_;
    FileSystem& files_;
    QString path_;
    int fd_ = -1;
};

}  // namespace zelvorn
