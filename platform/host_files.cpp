#include "platform/host_files.h"

#include "platform/host_errors.h"
#include "platform/text_order.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

namespace zelvorn {

namespace {

QString reason(int err, const DrivePath& path) {
    return QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral(" (") + path.text() + QLatin1Char(')');
}

// File names on the host are UTF-8, as Qt takes them on Unix; converting straight is much
// quicker than through the locale. The path and its bytes stay on the stack where they fit: the
// list maps three paths a pair.
class HostBytes {
public:
    explicit HostBytes(QStringView hostPath) { encode(hostPath); }
    // A drive path's; one that names no drive throws as requireHostPath says.
    HostBytes(const DriveTable& drives, const QString& drivePath) {
        DriveTable::HostChars chars;
        if (drives.hostPathInto(drivePath, chars))
            encode(QStringView(chars.constData(), chars.size()));
        else
            encode(requireHostPath(drives, drivePath));
    }
    const char* constData() const { return bytes_.constData(); }
    qsizetype size() const { return bytes_.size() - 1; }

private:
    void encode(QStringView hostPath) {
        QStringEncoder utf8(QStringEncoder::Utf8);
        bytes_.resize(utf8.requiredSpace(hostPath.size()) + 1);
        char* end = utf8.appendToBuffer(bytes_.data(), hostPath);
        *end = '\0';
        bytes_.resize(end - bytes_.data() + 1);
    }

    QVarLengthArray<char, 512> bytes_;
};

DrivePath parsePath(const QString& drivePath) {
    const auto parsed = DrivePath::parse(drivePath);
    if (!parsed) throw Failure(ErrorCode::BadFileName, QStringLiteral("Bad file name (%1)").arg(drivePath));
    return *parsed;
}

// Sizes and reads are asked of plain files only: a folder, a pipe or a device is no movie.
Failure notAFile(const DriveTable& drives, const DrivePath& path, mode_t mode) {
    if (S_ISDIR(mode)) return hostFailure(drives, path, EISDIR, Target::File);
    return Failure(ErrorCode::PathFileAccessError,
                   QStringLiteral("Not a regular file (") + path.text() + QLatin1Char(')'));
}

bool hostIsDir(const DriveTable& drives, const DrivePath& path) {
    const auto host = drives.hostPath(path);
    return host && QFileInfo(*host).isDir();
}

}  // namespace

Failure hostFailure(const DriveTable& drives, const DrivePath& path, int err, Target target) {
    if (!drives.isReady(path.letter)) return Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, path));
    if (err == ENOENT || err == ENOTDIR) {
        if (target == Target::Folder || !hostIsDir(drives, path.parent()))
            return Failure(ErrorCode::PathNotFound, reason(err, path));
        return Failure(ErrorCode::FileNotFound, reason(err, path));
    }
    return Failure(reporterCodeFor(err), reason(err, path));
}

QString requireHostPath(const DriveTable& drives, const DrivePath& path) {
    // Whether the drive is ready is asked only when an operation fails (hostFailure): asking
    // before every file would cost three system calls a file.
    const auto host = drives.hostPath(path);
    if (!host) throw Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, path));
    return *host;
}

QString requireHostPath(const DriveTable& drives, const QString& drivePath) {
    if (auto host = drives.hostPath(drivePath)) return *std::move(host);
    return requireHostPath(drives, parsePath(drivePath));  // says why
}

Failure hostFailure(const DriveTable& drives, const QString& drivePath, int err, Target target) {
    return hostFailure(drives, parsePath(drivePath), err, target);
}

int64_t requireFileSize(const DriveTable& drives, FileSystem& files, const QString& drivePath) {
    const HostBytes host(drives, drivePath);
    FileInfo info;
    if (const int err = files.status(QByteArray(host.constData(), host.size()), info))
        throw hostFailure(drives, drivePath, err, Target::File);
    if (!info.isFile()) throw notAFile(drives, parsePath(drivePath), info.mode);
    return info.size;
}

int64_t availableBytes(const DriveTable& drives, const QString& drive) {
    DrivePath root = parsePath(drive);
    root.parts.clear();
    // The empty folder a card leaves behind would show the system disk's space.
    if (!drives.isReady(root.letter)) throw Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, root));
    const HostBytes host(requireHostPath(drives, root));
    struct statvfs fs {};
    if (::statvfs(host.constData(), &fs) != 0) throw hostFailure(drives, root, errno, Target::Folder);
    constexpr uint64_t most = std::numeric_limits<int64_t>::max();
    const uint64_t blockSize = fs.f_frsize;
    const uint64_t blocks = fs.f_bavail;
    if (blockSize != 0 && blocks > most / blockSize) return static_cast<int64_t>(most);
    return static_cast<int64_t>(blocks * blockSize);
}

ReadOnlyFile::ReadOnlyFile(const DriveTable& drives, const QString& drivePath) : drives_(drives), path_(drivePath) {
    const HostBytes host(drives_, path_);
    // Non-blocking, so that a pipe under an index file's name cannot hang the list. What the
    // name holds is asked only when a read fails: the lists offer plain files only, and one
    // call less per file counts in a folder of thousands.
    fd_ = ::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw hostFailure(drives_, path_, errno, Target::File);
}

ReadOnlyFile::~ReadOnlyFile() { ::close(fd_); }

qsizetype ReadOnlyFile::readInto(int64_t offset, char* buffer, qsizetype size) const {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, buffer + done, static_cast<size_t>(size - done), offset + done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            struct stat st {};
            if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) throw notAFile(drives_, parsePath(path_), st.st_mode);
            throw hostFailure(drives_, path_, err, Target::File);
        }
        done += n;
    }
    return done;
}

void requireFolder(const DriveTable& drives, const DrivePath& path) {
    const QString host = requireHostPath(drives, path);
    struct stat st {};
    if (::stat(HostBytes(host).constData(), &st) != 0) throw hostFailure(drives, path, errno, Target::Folder);
    if (!S_ISDIR(st.st_mode)) throw hostFailure(drives, path, ENOTDIR, Target::Folder);
}

void makeFolder(const DriveTable& drives, const QString& drivePath) {
    const DrivePath path = parsePath(drivePath);
    if (path.parts.isEmpty()) throw hostFailure(drives, path, EEXIST, Target::Folder);
    // An unmounted card leaves its empty folder behind on the system disk: nothing goes there.
    if (!drives.isReady(path.letter)) throw Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, path));
    const HostBytes host(requireHostPath(drives, path));
    if (::mkdir(host.constData(), 0777) == 0) return;
    const int err = errno;
    if (err == EEXIST) throw Failure(ErrorCode::PathFileAccessError, reason(err, path));
    throw hostFailure(drives, path, err, Target::Folder);
}

namespace {

QStringList listEntries(const DriveTable& drives, const DrivePath& folder, bool wantFolders) {
    // Opening the folder is the existence check too: it fails as a missing folder would.
    const HostBytes host(requireHostPath(drives, folder));
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(host.constData()), ::closedir);
    if (!dir) throw hostFailure(drives, folder, errno, Target::Folder);
    QStringList names;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.') continue;  // hidden, and . and ..
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            if (::fstatat(dirFd, entry->d_name, &st, 0) != 0) continue;
            isFolder = S_ISDIR(st.st_mode);
            if (!isFolder && !S_ISREG(st.st_mode)) continue;
        } else if (!isFolder && entry->d_type != DT_REG) {
            continue;
        }
        if (isFolder != wantFolders) continue;
        // A name the program's paths cannot lead back to is left out: one holding a backslash
        // would name another file, one that is not UTF-8 would name none. Most names are ASCII,
        // which needs no decoding and cannot be malformed.
        const QByteArrayView bytes(entry->d_name, static_cast<qsizetype>(std::strlen(entry->d_name)));
        if (bytes.contains('\\')) continue;
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<signed char>(c) >= 0; })) {
            names.append(QString::fromLatin1(bytes));
            continue;
        }
        QString name = QString::fromUtf8(bytes);
        if (name.contains(QChar::ReplacementCharacter) && name.toUtf8() != bytes) continue;
        names.append(std::move(name));
    }
    sortByText(names, [](const QString& name) -> const QString& { return name; });
    return names;
}

}  // namespace

QStringList listSubfolders(const DriveTable& drives, const DrivePath& folder) {
    return listEntries(drives, folder, true);
}

QStringList listFiles(const DriveTable& drives, const DrivePath& folder) { return listEntries(drives, folder, false); }

}  // namespace zelvorn
