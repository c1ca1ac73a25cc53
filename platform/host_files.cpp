#include "platform/host_files.h"

#include "platform/cause.h"
#include "platform/text_order.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstring>

namespace zelvorn {

namespace {

QString reason(int err, const DrivePath& path) {
    return systemReason(err) + QStringLiteral(" (") + path.text() + QLatin1Char(')');
}

Failure notReady(const DrivePath& path) {
    return Failure(Cause::NotReady, reason(systemNumber(Cause::NotReady), path));
}

// A drive path's host path as the file system takes it: its own array, since a file system may
// keep the paths it is given. File names on the host are UTF-8, as Qt takes them on Unix; the path
// is mapped on the stack, so the list's three paths a pair cost one allocation each. One that
// names no drive throws as requireHostPath says.
QByteArray hostBytes(const DriveTable& drives, const QString& drivePath) {
    DriveTable::HostChars chars;
    if (drives.hostPathInto(drivePath, chars)) return QStringView(chars.constData(), chars.size()).toUtf8();
    return requireHostPath(drives, drivePath).toUtf8();
}

DrivePath parsePath(const QString& drivePath) {
    const auto parsed = DrivePath::parse(drivePath);
    if (!parsed) throw Failure(Cause::BadName, QStringLiteral("Bad file name (%1)").arg(drivePath));
    return *parsed;
}

// Sizes and reads are asked of plain files only: a folder, a pipe or a device is no movie.
Failure notAFile(const DriveTable& drives, FileSystem& files, const DrivePath& path, mode_t mode) {
    if (S_ISDIR(mode)) return hostFailure(drives, files, path, systemNumber(Cause::IsAFolder), Target::File);
    return Failure(Cause::NotAFile, QStringLiteral("Not a regular file (") + path.text() + QLatin1Char(')'));
}

bool hostIsDir(const DriveTable& drives, FileSystem& files, const DrivePath& path) {
    const auto host = drives.hostPath(path);
    FileInfo info;
    return host && files.status(host->toUtf8(), info) == 0 && info.isFolder();
}

}  // namespace

Failure hostFailure(const DriveTable& drives, FileSystem& files, const DrivePath& path, int err, Target target) {
    if (!drives.isReady(path.letter, files)) return notReady(path);
    const Cause cause = causeOf(err);
    if (cause == Cause::NotFound || cause == Cause::NoFolder) {
        if (target == Target::Folder || !hostIsDir(drives, files, path.parent()))
            return Failure(Cause::NoFolder, reason(err, path));
        return Failure(Cause::NotFound, reason(err, path));
    }
    return Failure(cause, reason(err, path));
}

QString requireHostPath(const DriveTable& drives, const DrivePath& path) {
    // Whether the drive is ready is asked only when an operation fails (hostFailure): asking
    // before every file would cost three system calls a file.
    const auto host = drives.hostPath(path);
    if (!host) throw notReady(path);
    return *host;
}

QString requireHostPath(const DriveTable& drives, const QString& drivePath) {
    if (auto host = drives.hostPath(drivePath)) return *std::move(host);
    return requireHostPath(drives, parsePath(drivePath));  // says why
}

Failure hostFailure(const DriveTable& drives, FileSystem& files, const QString& drivePath, int err, Target target) {
    return hostFailure(drives, files, parsePath(drivePath), err, target);
}

namespace {

// The size of the plain file at host; pathOf names it, and is asked only when there is none.
template <typename PathOf>
int64_t sizeAt(const DriveTable& drives, FileSystem& files, const QByteArray& host, const PathOf& pathOf) {
    FileInfo info;
    if (const int err = files.status(host, info)) throw hostFailure(drives, files, pathOf(), err, Target::File);
    if (!info.isFile()) throw notAFile(drives, files, pathOf(), info.mode);
    return info.size;
}

}  // namespace

int64_t requireFileSize(const DriveTable& drives, FileSystem& files, const QString& drivePath) {
    return sizeAt(drives, files, hostBytes(drives, drivePath), [&] { return parsePath(drivePath); });
}

int64_t requireFileSize(const DriveTable& drives, FileSystem& files, const DrivePath& path, const QByteArray& host) {
    return sizeAt(drives, files, host, [&] { return path; });
}

int64_t availableBytes(const DriveTable& drives, FileSystem& files, const QString& drive) {
    DrivePath root = parsePath(drive);
    root.parts.clear();
    // The empty folder a card leaves behind would show the system disk's space.
    if (!drives.isReady(root.letter, files)) throw notReady(root);
    int64_t bytes = 0;
    if (const int err = files.freeSpace(requireHostPath(drives, root).toUtf8(), bytes))
        throw hostFailure(drives, files, root, err, Target::Folder);
    return bytes;
}

ReadOnlyFile::ReadOnlyFile(const DriveTable& drives, FileSystem& files, const QString& drivePath)
    : drives_(drives), files_(files), path_(drivePath) {
    // Opened without blocking, so that a pipe under an index file's name cannot hang the list.
    // What the name holds is asked only when a read fails: the lists offer plain files only, and
    // one call less per file counts in a folder of thousands.
    if (const int err = files_.openForReading(hostBytes(drives_, path_), fd_))
        throw hostFailure(drives_, files_, path_, err, Target::File);
}

ReadOnlyFile::~ReadOnlyFile() { files_.close(fd_); }

qsizetype ReadOnlyFile::readInto(int64_t offset, char* buffer, qsizetype size) const {
    qsizetype done = 0;
    while (done < size) {
        size_t got = 0;
        const int err = files_.readAt(fd_, offset + done, buffer + done, static_cast<size_t>(size - done), got);
        if (err != 0) {
            FileInfo info;
            if (files_.status(hostBytes(drives_, path_), info) == 0 && !info.isFile())
                throw notAFile(drives_, files_, parsePath(path_), info.mode);
            throw hostFailure(drives_, files_, path_, err, Target::File);
        }
        if (got == 0) break;
        done += static_cast<qsizetype>(got);
    }
    return done;
}

void requireFolder(const DriveTable& drives, FileSystem& files, const DrivePath& path) {
    FileInfo info;
    if (const int err = files.status(requireHostPath(drives, path).toUtf8(), info))
        throw hostFailure(drives, files, path, err, Target::Folder);
    if (!info.isFolder()) throw hostFailure(drives, files, path, systemNumber(Cause::NoFolder), Target::Folder);
}

void makeFolder(const DriveTable& drives, FileSystem& files, const QString& drivePath) {
    const DrivePath path = parsePath(drivePath);
    if (path.parts.isEmpty()) throw hostFailure(drives, files, path, systemNumber(Cause::Exists), Target::Folder);
    // An unmounted card leaves its empty folder behind on the system disk: nothing goes there.
    if (!drives.isReady(path.letter, files)) throw notReady(path);
    const int err = files.makeFolder(requireHostPath(drives, path).toUtf8());
    if (err == 0) return;
    throw hostFailure(drives, files, path, err, Target::Folder);
}

namespace {

QStringList listEntries(const DriveTable& drives, FileSystem& files, const DrivePath& folder, bool wantFolders) {
    // Listing the folder is the existence check too: it fails as a missing folder would.
    const EntryKind wanted = wantFolders ? EntryKind::Folder : EntryKind::File;
    QStringList names;
    const int err = files.listFolder(requireHostPath(drives, folder).toUtf8(), [&](const char* name, EntryKind kind) {
        if (name[0] == '.' || kind != wanted) return;  // hidden, or not what this list shows
        // A name the program's paths cannot lead back to is left out: one holding a backslash
        // would name another file, one that is not UTF-8 would name none. Most names are ASCII,
        // which needs no decoding and cannot be malformed.
        const QByteArrayView bytes(name, static_cast<qsizetype>(std::strlen(name)));
        if (bytes.contains('\\')) return;
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<signed char>(c) >= 0; })) {
            names.append(QString::fromLatin1(bytes));
            return;
        }
        QString text = QString::fromUtf8(bytes);
        if (text.contains(QChar::ReplacementCharacter) && text.toUtf8() != bytes) return;
        names.append(std::move(text));
    });
    // A list cut short would show a folder without some of its movies: none is shown instead.
    if (err != 0) throw hostFailure(drives, files, folder, err, Target::Folder);
    sortByText(names, [](const QString& name) -> const QString& { return name; });
    return names;
}

}  // namespace

QStringList listSubfolders(const DriveTable& drives, FileSystem& files, const DrivePath& folder) {
    return listEntries(drives, files, folder, true);
}

QStringList listFiles(const DriveTable& drives, FileSystem& files, const DrivePath& folder) {
    return listEntries(drives, files, folder, false);
}

}  // namespace zelvorn
