#pragma once
// Drives for tests: each letter a folder inside one temporary folder, and a drive table over
// them. Files are written by their drive paths, as the program names them.

#include "platform/drive_table.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <string>

namespace zelvorn::testing {

class TempDrives {
public:
    explicit TempDrives(const std::string& letters = "ce");

    DriveTable& table() { return table_; }
    QString hostPath(const QString& drivePath) const;

    void makeDir(const QString& drivePath);
    void writeFile(const QString& drivePath, const QByteArray& contents = {});
    // A file of the given size, all zero bytes; sparse, so large sizes cost no disk.
    void writeSized(const QString& drivePath, qint64 size);
    bool exists(const QString& drivePath) const;

    // Takes a drive's medium out (its folder disappears) and puts it back.
    void eject(char letter);
    void insert(char letter);
    // The process works in this folder, as far as the drive table is concerned.
    void workIn(const QString& drivePath);

private:
    QTemporaryDir root_;
    DriveTable table_;
};

}  // namespace zelvorn::testing
