#include "platform/cause.h"

#include <cerrno>
#include <cstring>

namespace zelvorn {

Cause causeOf(int err) {
    switch (err) {
    case ENOENT:
        return Cause::NotFound;
    case ENOTDIR:
        return Cause::NotAFolder;
    case EISDIR:
        return Cause::IsAFolder;
    case EACCES:
    case EPERM:
        return Cause::AccessDenied;
    case EROFS:
        return Cause::ReadOnly;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return Cause::NotReady;
    case EEXIST:
        return Cause::Exists;
    case ENOTEMPTY:
        return Cause::NotEmpty;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Cause::NoRoom;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return Cause::BadName;
    case ECANCELED:
        return Cause::Cancelled;
    case EIO:
        return Cause::DeviceError;
    default:
        return Cause::Other;
    }
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace zelvorn
