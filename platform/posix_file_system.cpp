#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

namespace zelvorn {

namespace {

// The call's errno when it failed, else 0; a call cut short by a signal is made again.
template <typename Call>
int retried(Call call) {
    for (;;) {
        if (call() >= 0) return 0;
        if (errno != EINTR) return errno;
    }
}

void fill(const struct stat& st, FileInfo& info) {
    info.device = st.st_dev;
    info.inode = st.st_ino;
    info.mode = st.st_mode;
    info.size = st.st_size;
    info.modified = st.st_mtim;
}

// Where the user's trash lives; Qt 6.4 misplaces trashed files when this folder is missing.
QString trashHome() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(data);
    return data;
}

// The type the mount table gives the file system that holds path: the longest mount point above it.
QByteArray mountType(const QByteArray& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.constData(), resolved)) return {};
    const QByteArray real(resolved);
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) return {};
    QByteArray type;
    qsizetype best = -1;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3) continue;
        // The mount table writes a space in a folder's name as \040.
        const QByteArray point = QByteArray(fields[1]).replace("\\040", " ");
        const bool above = real == point || point == "/" || (real.startsWith(point) && real.at(point.size()) == '/');
        if (above && point.size() >= best) {
            best = point.size();
            type = fields[2];
        }
    }
    return type;
}

// The kernel's own FAT, or FAT served in user space, which statfs reports only as FUSE.
bool isFat(const QByteArray& path, const struct statfs& fs) {
    constexpr decltype(fs.f_type) msdos = 0x4d44;
    constexpr decltype(fs.f_type) fuse = 0x65735546;
    if (fs.f_type == msdos) return true;
    if (fs.f_type != fuse) return false;
    const QByteArray type = mountType(path);
    return type.startsWith("fuse.") && type.contains("fat");
}

}  // namespace

mode_t ordinaryFileMode() {
    // Read, not set and set back: umask() would change the mask under every other thread.
    static const mode_t mode = [] {
        mode_t mask = 022;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("Umask:")) mask = static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
        return static_cast<mode_t>((0666 & ~mask) | S_IWUSR | S_IRUSR);
    }();
    return mode;
}

bool FileInfo::isFolder() const { return S_ISDIR(mode); }

bool FileInfo::isFile() const { return S_ISREG(mode); }

int PosixFileSystem::status(const QByteArray& path, FileInfo& info) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return errno;
    fill(st, info);
    return 0;
}

int PosixFileSystem::canList(const QByteArray& path) {
    return ::access(path.constData(), R_OK | X_OK) == 0 ? 0 : errno;
}

namespace {

EntryKind kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Folder;
    return S_ISREG(mode) ? EntryKind::File : EntryKind::Other;
}

}  // namespace

int PosixFileSystem::listFolder(const QByteArray& path, const FolderEntries& each) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
    if (!dir) return errno;
    const int dirFd = ::dirfd(dir.get());
    for (;;) {
        // readdir tells its end from its failure only by errno.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) return errno;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        EntryKind kind = EntryKind::Other;
        switch (entry->d_type) {
        case DT_DIR:
            kind = EntryKind::Folder;
            break;
        case DT_REG:
            kind = EntryKind::File;
            break;
        case DT_UNKNOWN:
        case DT_LNK: {
            // A file system that keeps no types, or a link: what the name leads to.
            struct stat st {};
            if (::fstatat(dirFd, name, &st, 0) == 0) kind = kindOf(st.st_mode);
            break;
        }
        default:
            break;
        }
        each(name, kind);
    }
}

int PosixFileSystem::volumeOf(const QByteArray& path, VolumeInfo& info) {
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) != 0) return errno;
    info.readOnly = (fs.f_flags & ST_RDONLY) != 0;
    info.fat = isFat(path, fs);
    return 0;
}

int PosixFileSystem::freeSpace(const QByteArray& path, int64_t& bytes) {
    struct statvfs fs {};
    if (const int err = retried([&] { return ::statvfs(path.constData(), &fs); })) return err;
    constexpr uint64_t most = std::numeric_limits<int64_t>::max();
    const uint64_t blockSize = fs.f_frsize;
    const uint64_t blocks = fs.f_bavail;
    bytes = blockSize != 0 && blocks > most / blockSize ? static_cast<int64_t>(most)
                                                        : static_cast<int64_t>(blocks * blockSize);
    return 0;
}

int PosixFileSystem::mountPoints(QList<QByteArray>& folders) {
    folders.clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid()) folders.append(QFile::encodeName(volume.rootPath()));
    return 0;
}

int PosixFileSystem::volumeName(const QByteArray& folder, QString& name) {
    name.clear();
    const QString path = QFile::decodeName(folder);
    const QStorageInfo storage(path);
    if (!storage.isValid()) return ENOENT;
    if (QDir::cleanPath(storage.rootPath()) == QDir::cleanPath(path)) name = storage.name();
    return 0;
}

int PosixFileSystem::resolve(const QByteArray& path, QByteArray& resolved) {
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.constData(), nullptr), std::free);
    if (!real) return errno;
    resolved = QByteArray(real.get());
    return 0;
}

int PosixFileSystem::openForReading(const QByteArray& path, int& fd) {
    // Non-blocking, so that a pipe under a movie's name cannot hang the program.
    return retried([&] { return fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); });
}

int PosixFileSystem::openDirect(const QByteArray& path, int& fd) {
    return retried([&] { return fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_DIRECT); });
}

int PosixFileSystem::openForReadingBack(const QByteArray& path, int& fd) {
    if (const int err = openDirect(path, fd); err != EINVAL) return err;
    // No O_DIRECT here (tmpfs before Linux 6.6, some FUSE file systems): the pages in memory go, so
    // that the reads come from the disk where there is one.
    if (const int again = openForReading(path, fd)) return again;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    return 0;
}

int PosixFileSystem::createNew(const QByteArray& path, int& fd) {
    return retried([&] { return fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
}

int PosixFileSystem::copyRange(int from, int to, size_t most, size_t& copied) {
    copied = 0;
    ssize_t n = 0;
    const int err = retried([&] { return n = ::copy_file_range(from, nullptr, to, nullptr, most, 0); });
    if (err == 0) copied = static_cast<size_t>(n);
    return err;
}

int PosixFileSystem::read(int fd, char* buffer, size_t most, size_t& got) {
    got = 0;
    ssize_t n = 0;
    const int err = retried([&] { return n = ::read(fd, buffer, most); });
    if (err == 0) got = static_cast<size_t>(n);
    return err;
}

int PosixFileSystem::readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) {
    got = 0;
    ssize_t n = 0;
    const int err = retried([&] { return n = ::pread(fd, buffer, most, offset); });
    if (err == 0) got = static_cast<size_t>(n);
    return err;
}

int PosixFileSystem::write(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = 0;
        if (const int err = retried([&] { return n = ::write(fd, data, size); })) return err;
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int PosixFileSystem::sync(int fd) {
    return retried([&] { return ::fsync(fd); });
}

int PosixFileSystem::writeBack(int fd, int64_t offset, int64_t length, bool wait) {
    const unsigned flags =
        wait ? SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER : SYNC_FILE_RANGE_WRITE;
    const int err = retried([&] { return ::sync_file_range(fd, offset, length, flags); });
    // Where the call is missing (another kernel, a file system without it), the final sync does it all.
    return err == ENOSYS || err == EINVAL || err == ESPIPE ? 0 : err;
}

int PosixFileSystem::setModifiedTime(int fd, const timespec& modified) {
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return retried([&] { return ::futimens(fd, times); });
}

int PosixFileSystem::setMode(int fd, mode_t mode) {
    return retried([&] { return ::fchmod(fd, mode); });
}

int PosixFileSystem::close(int fd) {
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int PosixFileSystem::lock(int fd) {
    return retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
}

int PosixFileSystem::link(const QByteArray& from, const QByteArray& to) {
    return retried([&] { return ::link(from.constData(), to.constData()); });
}

int PosixFileSystem::rename(const QByteArray& from, const QByteArray& to, RenameMode mode) {
    const unsigned flags = mode == RenameMode::NoReplace ? RENAME_NOREPLACE : 0;
    const int err = retried([&] { return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags); });
    if (err != EINVAL || flags == 0) return err;
    // A file system that cannot refuse by itself: look first. Only a file appearing between the
    // look and the rename is not caught.
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0) return EEXIST;
    return retried([&] { return ::rename(from.constData(), to.constData()); });
}

int PosixFileSystem::remove(const QByteArray& path) {
    return retried([&] { return ::unlink(path.constData()); });
}

int PosixFileSystem::makeFolder(const QByteArray& path) {
    return retried([&] { return ::mkdir(path.constData(), 0777); });
}

int PosixFileSystem::syncFolder(const QByteArray& path) {
    int fd = -1;
    if (const int err = retried([&] { return fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }))
        return err;
    const int err = sync(fd);
    ::close(fd);
    return err == EINVAL ? 0 : err;  // a file system that keeps no folder of its own to flush
}

int PosixFileSystem::moveToTrash(const QByteArray& path) {
    const QString trash = trashHome() + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files"))) return ENOTDIR;
    QFile file(QString::fromUtf8(path));
    if (!file.moveToTrash()) {
        // Qt keeps no errno; say what is most likely, and let a missing file speak for itself.
        struct stat st {};
        return ::lstat(path.constData(), &st) != 0 ? errno : EPERM;
    }
    // Qt may settle for a folder of its own choosing when the trash does not suit it: a file
    // that did not arrive in the user's trash goes back where it was.
    if (QFileInfo(file.fileName()).absolutePath() == QDir(trash + QStringLiteral("/files")).absolutePath()) {
        // The file and its note of where it came from stay in the trash through a power cut, so
        // that a delete can still be undone.
        for (const char* folder : {"/files", "/info"}) syncFolder(QFile::encodeName(trash + QLatin1String(folder)));
        return 0;
    }
    ::rename(QFile::encodeName(file.fileName()).constData(), path.constData());
    return ENOTDIR;
}

int PosixFileSystem::trashDevice(dev_t& device) {
    struct stat st {};
    if (::stat(QFile::encodeName(trashHome()).constData(), &st) != 0) return errno;
    device = st.st_dev;
    return 0;
}

}  // namespace zelvorn
