#pragma once
// What a copy, move or delete run reads from the window and asks of it, through the window's
// own routines: one interface for both kinds of run.

#include "transfer/file_operation.h"
#include "transfer/kinds.h"
#include "transfer/operation_result.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class RunWindow {
public:
    virtual ~RunWindow() = default;
    // The status line for the pair the run has reached, or for its end.
    virtual void showStatus(TransferKind kind, int16_t count, int32_t total) = 0;
    // The size of a file; 0 when it has none (the window may tell the user).
    virtual int64_t fileSize(const QString& path) = 0;
    // Whether the destination's base-directory button is on: asked afresh for every pair.
    virtual bool destinationIsCardFolders() = 0;
    // Stages one file of a pair with the run's engine through the window's copy and move routine: the
    // questions asked and the data under a hidden name; the run commits it with the same engine.
    virtual OperationResult stageFile(FileOperation& engine, TransferKind kind, const QString& from, const QString& to,
                                      StagedFile& staged, SourceName sourceName) = 0;
    // Deletes one file; Done only when it is gone.
    virtual OperationResult deleteFile(const QString& path) = 0;
    // The user would not have files deleted for good where the trash cannot take them.
    virtual bool permanentDeleteRefused() = 0;
};

}  // namespace zelvorn
