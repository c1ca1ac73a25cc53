#pragma once
// What a file operation gives back, and what the user is told when it fails.

#include <QString>
#include <cstdint>

namespace zelvorn {

// 0 is success and 1223 a cancel by the user; the failures keep the host's usual numbers, though
// callers only tell 0 and 1223 from the rest.
enum class OperationResult : int32_t {
    Done = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    WriteProtected = 19,
    NotReady = 21,
    FileExists = 80,  // the user kept the file that was there
    DiskFull = 112,
    SameFile = 113,
    InvalidName = 123,
    FileTooLarge = 223,  // more than the destination's file system can hold
    Cancelled = 1223,
    DeviceError = 1117,
    Failed = 1627,
};

// The operations as the user names them.
enum class Operation { Copy, Move, Delete };

// The result for an errno met at a step of the operation.
OperationResult resultFor(int err);

// The one message a failure shows: the operation, the file, the cause in the user's words and
// the system's own reason.
QString failureText(Operation operation, const QString& file, OperationResult result, int err);

// The title of the boxes an operation shows.
QString operationTitle(Operation operation);

}  // namespace zelvorn
