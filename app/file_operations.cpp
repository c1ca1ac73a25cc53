// The window's two one-file operations, over the file-operation engine.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "transfer/file_operation.h"
#include "transfer/kinds.h"

namespace zelvorn {

FileOperationServices Tool_Win::fileOperationServices() const {
    return {services.drives, services.files, services.questions, services.progress, services.messages};
}

int32_t Tool_Win::Multi_File_Func(uint8_t operation, const QString& from, const QString& to) {
    if (operation != TransferKind::Move && operation != TransferKind::Copy) return OperationResult::Failed;
    int32_t result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("Multi_File_Func()"), [&] {
        result = FileOperation(fileOperationServices())
                     .transfer(operation == TransferKind::Move ? Operation::Move : Operation::Copy, from, to);
    });
    return result;
}

int32_t Tool_Win::DelFileFunc(const QString& path) {
    // A failure of its own is a failure too: the file is still there.
    int32_t result = OperationResult::Failed;
    trapFailures(services.messages, QStringLiteral("DelFileFunc()"),
                 [&] { result = FileOperation(fileOperationServices()).remove(path, deletePermission); });
    return result;
}

}  // namespace zelvorn
