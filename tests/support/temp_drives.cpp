/*
 * Builds one folder per drive letter inside a temporary folder, and a drive table mapping each
 * letter to its folder, so tests write and read files by drive path through hostPath. eject and
 * insert rename a drive's folder away and back. mountOwnFileSystem puts a tmpfs on one folder and
 * remembers it in mounts_ for the destructor to unmount. When a path has no drive, hostPath
 * records a failure and yields an empty path.
 */
#include "tests/support/temp_drives.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace zelvorn::testing {

TempDrives::TempDrives(const std::string& letters) {
    QString entries;
    for (char letter : letters) {
        const QString folder = root_.filePath(QString(QLatin1Char(letter)));
        QDir().mkpath(folder);
        // For letters "ce" the entries read c=<root>/c;e=<root>/e; with a semicolon after each.
        entries += QString(QLatin1Char(letter)) + QLatin1Char('=') + folder + QLatin1Char(';');
    }
    QStringList problems;
    table_ = DriveTable::fromEntries(entries, files_, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // The table's working directory starts at the temporary folder; workIn moves it.
    table_.setWorkingDirectory(root_.path());
}

TempDrives::~TempDrives() {
    // Before the temporary folder goes, or its removal would empty the mounted file system
    // and leave the mount behind.
    for (const QString& folder : mounts_) {
        const QByteArray path = QFile::encodeName(folder);
        // A busy file system is detached lazily instead, so it still leaves the folder before the
        // folder is removed.
        if (::umount(path.constData()) != 0) ::umount2(path.constData(), MNT_DETACH);
    }
}

QString TempDrives::hostPath(const QString& drivePath) const {
    const auto host = table_.hostPath(drivePath);
    if (!host) ADD_FAILURE() << "no drive for " << drivePath.toStdString();
    return host.value_or(QString());
}

void TempDrives::makeDir(const QString& drivePath) { EXPECT_TRUE(QDir().mkpath(hostPath(drivePath))); }

void TempDrives::writeFile(const QString& drivePath, const QByteArray& contents) {
    const QString host = hostPath(drivePath);
    // Creates missing parent folders, so a test can write a deep path without makeDir.
    QDir().mkpath(QFileInfo(host).path());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << host.toStdString();
    f.write(contents);
}

void TempDrives::writeSized(const QString& drivePath, qint64 size) {
    writeFile(drivePath);
    QFile f(hostPath(drivePath));
    // Growing the empty file to the size fills it with zero bytes.
    ASSERT_TRUE(f.resize(size));
}

bool TempDrives::exists(const QString& drivePath) const { return QFileInfo::exists(hostPath(drivePath)); }

QByteArray TempDrives::contents(const QString& drivePath) const {
    QFile f(hostPath(drivePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList TempDrives::hiddenFiles(const QString& folder) const {
    // Only files whose names start with a dot; folders are not listed.
    return QDir(hostPath(folder)).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot);
}

void TempDrives::eject(char letter) {
    const QString folder = root_.filePath(QString(QLatin1Char(letter)));
    // Renaming to a .out sibling makes the folder vanish but keeps its files for insert, which
    // needs a matching eject first.
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".out")));
}

void TempDrives::insert(char letter) {
    const QString folder = root_.filePath(QString(QLatin1Char(letter)));
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".out"), folder));
}

bool TempDrives::mountOwnFileSystem(char letter, qint64 bytes, std::string* why) {
    const QString folder = root_.filePath(QString(QLatin1Char(letter)));
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        *why = "cannot mount a tmpfs on drive " + std::string(1, letter) + ": (" + std::strerror(errno) +
               "); mounting needs root";
        return false;
    }
    mounts_.append(folder);
    return true;
}

void TempDrives::workIn(const QString& drivePath) { table_.setWorkingDirectory(hostPath(drivePath)); }

}  // namespace zelvorn::testing
