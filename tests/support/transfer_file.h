#pragma once
// One file copied, moved or deleted on its own, as a run does it for each file of a pair: what a
// folder's earlier crash left cleared, the file staged, then committed, and its one message
// worded from its record as a run words it. For tests and benchmarks of the engine's steps on a
// single file; the program commits files in pairs only.

#include "transfer/file_operation.h"
#include "transfer/message_box.h"

namespace zelvorn::testing {

// Stages and commits one file, then shows its message, if any, in messages.
Result transferFile(FileOperation& engine, MessageBoxService& messages, Operation operation, const QString& from,
                    const QString& to);
inline Result transferFile(FileOperation&& engine, MessageBoxService& messages, Operation operation,
                           const QString& from, const QString& to) {
    return transferFile(engine, messages, operation, from, to);
}

// Deletes one file, then shows its message, if any, in messages.
Result removeFile(FileOperation& engine, MessageBoxService& messages, const QString& path);
inline Result removeFile(FileOperation&& engine, MessageBoxService& messages, const QString& path) {
    return removeFile(engine, messages, path);
}

}  // namespace zelvorn::testing
