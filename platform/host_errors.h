#pragma once
// The numbers a host error (an errno) is given, after its cause (platform/cause.h): the code the
// error reporter shows for a failure of the window's routines, and the result a file operation
// gives back.

#include <cstdint>

namespace zelvorn {

// 0 is success and 1223 a cancel by the user, as the routines' results are numbered. Each failure
// has a number of its own, after the Windows system error it stands for; callers only tell 0 and
// 1223 from the rest.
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
    ReadBackMismatch = 23,  // the disk gave back other bytes than were written
    SourceChanged = 13,     // the source changed while it was copied
    StillThere = 1628,      // the trash said it took the file, which is still in its folder
    Failed = 1627,
};

// The result for an errno met at a step of the operation.
OperationResult resultFor(int err);

// The error reporter's code for an errno met by one of the window's routines.
int32_t reporterCodeFor(int err);

}  // namespace zelvorn
