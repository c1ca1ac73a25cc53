// The window's two one-file operations, over the file-operation engine.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "platform/operation.h"
#include "transfer/file_operation.h"

namespace zelvorn {

FileOperationServices Tool_Win::fileOperationServices() const {
    return {services.drives,   services.files,    services.questions,
            services.progress, services.messages, services.readBack};
}

int32_t Tool_Win::Multi_File_Func(FileOperation& engine, uint8_t operation, const QString& from, const QString& to,
                                  StagedFile& staged, SourceName sourceName) {
    OperationResult result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("Multi_File_Func()"),
                 [&] { result = engine.stage(transferOf(operation), from, to, staged, sourceName); });
    return static_cast<int32_t>(result);
}

int32_t Tool_Win::DelFileFunc(FileOperation& engine, const QString& path) {
    // A failure of its own is a failure too: the file is still there.
    OperationResult result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("DelFileFunc()"), [&] { result = engine.remove(path); });
    return static_cast<int32_t>(result);
}

}  // namespace zelvorn
