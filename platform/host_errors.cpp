#include "platform/host_errors.h"

#include "platform/failure.h"

#include <cerrno>

namespace zelvorn {

OperationResult resultFor(int err) {
    switch (err) {
    case 0:
        return OperationResult::Done;
    case ENOENT:
        return OperationResult::FileNotFound;
    case ENOTDIR:
        return OperationResult::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return OperationResult::AccessDenied;
    case EROFS:
        return OperationResult::WriteProtected;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return OperationResult::NotReady;
    case EEXIST:
        return OperationResult::FileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return OperationResult::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return OperationResult::InvalidName;
    case ECANCELED:
        return OperationResult::Cancelled;
    case EIO:
        return OperationResult::DeviceError;
    default:
        return OperationResult::Failed;
    }
}

int32_t reporterCodeFor(int err) {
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

}  // namespace zelvorn
