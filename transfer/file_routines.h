#pragma once
// The engine's two one-file routines, as the runs call them for every file: any failure of their
// own trapped and reported under their names. The runs take their results as they are; the
// routines under their own names give them as the numbers their callers have always read.

#include "platform/operation.h"
#include "transfer/file_operation.h"
#include "transfer/message_box.h"
#include "transfer/result.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

// Stages one file of a pair with the run's engine, for the run to commit with the same engine: the
// questions asked, the data under a hidden name. A failure of its own (reported under the name
// Multi_File_Func) stages nothing.
Result stageFile(FileOperation& engine, MessageBoxService& errors, Operation operation, const FilePath& from,
                 const FilePath& to, StagedFile& staged, SourceName sourceName);

// Deletes one file with the run's engine, which asks once a run whether files may go for good.
// Done only when the file is gone; a failure of its own (reported under the name DelFileFunc)
// leaves it.
Result deleteFile(FileOperation& engine, MessageBoxService& errors, const FilePath& path);

// A result as the routines number it: 0 is success and 1223 a cancel by the user. Each failure
// has a number of its own, after the Windows system error it stands for; callers only tell 0 and
// 1223 from the rest.
enum class OperationResult : int32_t {
    Done = 0,
    Cancelled = 1223,
    // The name or its place.
    FileNotFound = 2,
    PathNotFound = 3,
    InvalidName = 123,
    FileExists = 80,  // the user kept the file that was there
    // The drive.
    AccessDenied = 5,
    WriteProtected = 19,
    NotReady = 21,
    DiskFull = 112,
    DeviceError = 1117,
    // What the engine found beyond the calls.
    SameFile = 113,
    FileTooLarge = 223,  // more than the destination's file system can hold
    ReadBackMismatch = 23,
    SourceChanged = 13,
    StillThere = 1628,
    Failed = 1627,
};
OperationResult operationResult(Result result);

// stageFile under its own name: operation is a move (1) or a copy (2); any other number is refused
// as an invalid call.
int32_t Multi_File_Func(FileOperation& engine, MessageBoxService& errors, uint8_t operation, const QString& from,
                        const QString& to, StagedFile& staged, SourceName sourceName);

// deleteFile under its own name: 0 only when the file is gone.
int32_t DelFileFunc(FileOperation& engine, MessageBoxService& errors, const QString& path);

}  // namespace zelvorn
