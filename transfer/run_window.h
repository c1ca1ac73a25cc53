#pragma once
// What a copy, move or delete run reads from the window and asks of it, through the window's
// own routines: one interface for both kinds of run.

#include "platform/operation.h"
#include "transfer/file_operation.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class RunWindow {
public:
    virtual ~RunWindow() = default;
    // The status line for the pair the run has reached, and for the run's end.
    virtual void showStatus(Operation operation, int16_t count, int32_t total) = 0;
    virtual void showEnded(int16_t count, int32_t total) = 0;
    // The size of a file; 0 when it has none (the window may tell the user).
    virtual int64_t fileSize(const QString& path) = 0;
    // Whether the destination's base-directory button is on: asked afresh for every pair.
    virtual bool destinationIsCardFolders() = 0;
    // Stages one file of a pair with the run's engine, through the window's copy and move routine:
    // the questions asked and the data under a hidden name; the run commits it with the same engine.
    virtual OperationResult stageFile(FileOperation& engine, Operation operation, const QString& from,
                                      const QString& to, StagedFile& staged, SourceName sourceName) = 0;
    // Deletes one file with the run's engine, through the window's delete routine; Done only when
    // it is gone.
    virtual OperationResult deleteFile(FileOperation& engine, const QString& path) = 0;
};

}  // namespace zelvorn
