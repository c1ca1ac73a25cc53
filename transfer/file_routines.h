#pragma once
// The engine's two one-file routines, as the runs call them for every file: the operation's number
// as the command gives it, and any failure of their own trapped and reported under their names.

#include "platform/message_box.h"
#include "transfer/file_operation.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

// Stages one file of a pair with the run's engine, for the run to commit with the same engine: the
// questions asked, the data under a hidden name. operation is a move (1) or a copy (2); any other
// number is refused as an invalid call. Returns 0, 1223 when the user cancelled, else a failure.
int32_t Multi_File_Func(FileOperation& engine, MessageBoxService& errors, uint8_t operation, const QString& from,
                        const QString& to, StagedFile& staged, SourceName sourceName);

// Deletes one file with the run's engine, which asks once a run whether files may go for good.
// Returns 0 only when the file is gone.
int32_t DelFileFunc(FileOperation& engine, MessageBoxService& errors, const QString& path);

}  // namespace zelvorn
