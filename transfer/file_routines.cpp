#include "transfer/file_routines.h"

#include "platform/error_reporter.h"
#include "platform/operation.h"

namespace zelvorn {

int32_t Multi_File_Func(FileOperation& engine, MessageBoxService& errors, uint8_t operation, const QString& from,
                        const QString& to, StagedFile& staged, SourceName sourceName) {
    // A failure of its own is a failure too: nothing was staged.
    OperationResult result = OperationResult::Failed;
    trapFailures(errors, QStringLiteral("Multi_File_Func()"),
                 [&] { result = engine.stage(requireTransfer(operation), from, to, staged, sourceName); });
    return static_cast<int32_t>(result);
}

int32_t DelFileFunc(FileOperation& engine, MessageBoxService& errors, const QString& path) {
    // A failure of its own is a failure too: the file is still there.
    OperationResult result = OperationResult::Failed;
    trapFailures(errors, QStringLiteral("DelFileFunc()"), [&] { result = engine.remove(path); });
    return static_cast<int32_t>(result);
}

}  // namespace zelvorn
