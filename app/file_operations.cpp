// The window's two one-file operations, over the file-operation engine.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "transfer/file_operation.h"
#include "transfer/kinds.h"

namespace zelvorn {

FileOperationServices Tool_Win::fileOperationServices() const {
    return {services.drives, services.files, services.questions, services.progress, services.messages};
}

int32_t Tool_Win::Multi_File_Func(FileOperation& engine, uint8_t operation, const QString& from, const QString& to,
                                  StagedFile& staged, SourceName sourceName) {
    // Anything but a move is a copy; a delete has its own routine, and the engine refuses it here.
    const Operation what = operation == kindCode(TransferKind::Move)   ? Operation::Move
                           : operation == kindCode(TransferKind::Copy) ? Operation::Copy
                                                                       : Operation::Delete;
    OperationResult result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("Multi_File_Func()"),
                 [&] { result = engine.stage(what, from, to, staged, sourceName); });
    return static_cast<int32_t>(result);
}

int32_t Tool_Win::DelFileFunc(const QString& path) {
    // A failure of its own is a failure too: the file is still there.
    OperationResult result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("DelFileFunc()"),
                 [&] { result = FileOperation(fileOperationServices()).remove(path, deletePermission); });
    return static_cast<int32_t>(result);
}

}  // namespace zelvorn
