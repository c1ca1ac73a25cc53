#pragma once
// What went wrong at a call of the file system, in the program's own words: the one place an
// errno is read for its meaning. The engine and the window's routines tell a failure from this.

#include <QString>

namespace zelvorn {

enum class Cause {
    NotFound,    // no file or folder of that name
    NotAFolder,  // a part of the path is a file
    IsAFolder,   // a folder where a file was wanted
    AccessDenied,
    ReadOnly,  // a write-protected or read-only volume
    NotReady,  // no medium, or no device behind the path
    Exists,    // the name is taken
    NotEmpty,  // a folder that still holds entries
    NoRoom,    // the volume, or the user's share of it, is full; or the file would outgrow it
    BadName,   // a name the file system does not take
    Cancelled,
    DeviceError,  // the device could not read or write: worn, or pulled out
    Other,
};

// The cause of a call's errno (not 0).
Cause causeOf(int err);

// The system's own words for an errno, which a message gives beside the program's.
QString systemReason(int err);

}  // namespace zelvorn
