#pragma once
// Drives for tests: each letter a folder inside one temporary folder, and a drive table over
// them. Files are written by their drive paths, as the program names them.

#include "platform/drive_table.h"
#include "platform/posix_file_system.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace zelvorn::testing {

class TempDrives {
public:
    explicit TempDrives(const std::string& letters = "ce");
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    DriveTable& table() { return table_; }
    // The real file system the drives lie on, for what a test asks of them.
    FileSystem& files() { return files_; }
    QString hostPath(const QString& drivePath) const;

    void makeDir(const QString& drivePath);
    void writeFile(const QString& drivePath, const QByteArray& contents = {});
    // A file of the given size, all zero bytes; sparse, so large sizes cost no disk.
    void writeSized(const QString& drivePath, qint64 size);
    bool exists(const QString& drivePath) const;
    // A file's bytes, or "(missing)" when there is no such file.
    QByteArray contents(const QString& drivePath) const;
    // The hidden files of a folder: what a transfer may have left behind.
    QStringList hiddenFiles(const QString& folder) const;

    // Takes a drive's medium out (its folder disappears) and puts it back.
    void eject(char letter);
    void insert(char letter);
    // The process works in this folder, as far as the drive table is concerned.
    void workIn(const QString& drivePath);
    // Puts an empty drive on a file system of its own, a tmpfs of the given size, so that its
    // free space is known to the byte; every drive here otherwise shares one file system.
    // Mounting needs root: when it is refused, returns false and says why. Unmounted when the
    // drives go, whatever the test's outcome.
    bool mountOwnFileSystem(char letter, qint64 bytes, std::string* why);

private:
    QTemporaryDir root_;
    PosixFileSystem files_;
    QStringList mounts_;
    DriveTable table_;
};

}  // namespace zelvorn::testing
