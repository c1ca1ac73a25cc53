#include "platform/host_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace zelvorn {

namespace {

QString reason(int err, const DrivePath& path) {
    return QString::fromLocal8Bit(std::strerror(err)) + QStringLiteral(" (") + path.text() + QLatin1Char(')');
}

bool hostIsDir(const DriveTable& drives, const DrivePath& path) {
    const auto host = drives.hostPath(path);
    return host && QFileInfo(*host).isDir();
}

int32_t codeFor(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorCode::DiskFull;
    case EIO:
        return ErrorCode::DeviceIoError;
    case EEXIST:
    case ENOTEMPTY:
        return ErrorCode::FileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErrorCode::BadFileName;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return ErrorCode::DeviceUnavailable;
    default:
        return ErrorCode::PathFileAccessError;
    }
}

}  // namespace

Failure hostFailure(const DriveTable& drives, const DrivePath& path, int err, Target target) {
    if (!drives.isReady(path.letter)) return Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, path));
    if (err == ENOENT || err == ENOTDIR) {
        if (target == Target::Folder || !hostIsDir(drives, path.parent()))
            return Failure(ErrorCode::PathNotFound, reason(err, path));
        return Failure(ErrorCode::FileNotFound, reason(err, path));
    }
    return Failure(codeFor(err), reason(err, path));
}

QString requireHostPath(const DriveTable& drives, const DrivePath& path) {
    const auto host = drives.hostPath(path);
    if (!host || !drives.isReady(path.letter))
        throw Failure(ErrorCode::DeviceUnavailable, reason(ENODEV, path));
    return *host;
}

QString requireHostPath(const DriveTable& drives, const QString& drivePath) {
    const auto parsed = DrivePath::parse(drivePath);
    if (!parsed) throw Failure(ErrorCode::BadFileName, QStringLiteral("Bad file name (%1)").arg(drivePath));
    return requireHostPath(drives, *parsed);
}

void requireFolder(const DriveTable& drives, const DrivePath& path) {
    const QString host = requireHostPath(drives, path);
    struct stat st {};
    if (::stat(QFile::encodeName(host).constData(), &st) != 0) throw hostFailure(drives, path, errno, Target::Folder);
    if (!S_ISDIR(st.st_mode)) throw hostFailure(drives, path, ENOTDIR, Target::Folder);
}

bool nameLess(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

namespace {

QStringList listEntries(const DriveTable& drives, const DrivePath& folder, bool wantFolders) {
    requireFolder(drives, folder);
    const QByteArray host = QFile::encodeName(requireHostPath(drives, folder));
    DIR* dir = ::opendir(host.constData());
    if (!dir) throw hostFailure(drives, folder, errno, Target::Folder);
    QStringList names;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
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
        if (isFolder == wantFolders) names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

}  // namespace

QStringList listSubfolders(const DriveTable& drives, const DrivePath& folder) {
    return listEntries(drives, folder, true);
}

QStringList listFiles(const DriveTable& drives, const DrivePath& folder) {
    return listEntries(drives, folder, false);
}

}  // namespace zelvorn
