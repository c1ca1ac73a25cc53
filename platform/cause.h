#pragma once
// What went wrong, in the program's own words: at a call of the file system (the one place an
// errno is read for its meaning), in the engine's checks beyond the calls, or in the program
// itself. Every layer carries a failure as its cause; its numbers are given only where they are
// fixed, and its words only by the tables of texts.

#include <QString>
#include <cstdint>

namespace zelvorn {

enum class Cause : uint8_t {
    // Met at a call of the file system.
    NotFound,   // no file of that name
    NoFolder,   // no folder there: missing, or a file where a folder was wanted
    IsAFolder,  // a folder where a file was wanted
    AccessDenied,
    ReadOnly,  // a write-protected or read-only volume
    NotReady,  // no medium, or no device behind the path
    Exists,    // the name is taken
    NotEmpty,  // a folder that still holds entries
    NoRoom,    // the volume, or the user's share of it, is full; or the file would outgrow it
    BadName,   // a name (or an argument) the file system does not take
    Cancelled,
    DeviceError,  // the device could not read or write: worn, or pulled out
    OtherVolume,  // a rename or a link across two file systems
    Unsupported,  // a call this file system does not offer, or no further link to a file
    Other,
    // Found by the engine beyond the calls.
    TooLarge,          // more than the destination's file system holds in one file
    SameFile,          // the source and the destination are one file
    ReadBackMismatch,  // the disk gave back other bytes than were written
    SourceChanged,     // the source changed while it was copied
    StillThere,        // the trash said it took a file that is still in its folder
    NotAFile,          // a pipe, a device or the like where a plain file was wanted
    // The program's own.
    InvalidCall,
    Overflow,
    OutOfMemory,
    Internal,
    PastEnd,    // a file ended before the record read from it
    BadRecord,  // a record number out of range
};

// The cause of a call's errno (not 0).
Cause causeOf(int err);

// The system's own number for a cause the program finds itself, so that its message gives the
// system's words too; 0 for a cause no call gives.
int systemNumber(Cause cause);

// The system's own words for an errno, which a message gives beside the program's.
QString systemReason(int err);

}  // namespace zelvorn
