#pragma once
// A run's window for tests that run a pair run on its own: file sizes and deletes go through the
// run's own file-operation services, as the window's routines would, so a model or counting file
// system sees them too. A test overrides showStatus to hear the status line.

#include "transfer/file_operation.h"
#include "transfer/run_window.h"

#include <QFile>

namespace zelvorn::testing {

class SeamWindow : public RunWindow {
public:
    SeamWindow(const FileOperationServices& services, bool cardFolders)
        : services_(services), cardFolders_(cardFolders) {}

    void showStatus(Operation, int16_t, int32_t) override {}
    void showEnded(int16_t, int32_t) override {}
    int64_t fileSize(const QString& path) override {
        const auto host = services_.drives.hostPath(path);
        FileInfo info;
        if (!host || services_.files.status(QFile::encodeName(*host), info) != 0 || !info.isFile()) return 0;
        return info.size;
    }
    bool destinationIsCardFolders() override { return cardFolders_; }
    OperationResult stageFile(FileOperation& engine, Operation operation, const QString& from, const QString& to,
                              StagedFile& staged, SourceName sourceName) override {
        return engine.stage(operation, from, to, staged, sourceName);
    }
    OperationResult deleteFile(FileOperation& engine, const QString& path) override { return engine.remove(path); }

private:
    FileOperationServices services_;
    bool cardFolders_;
};

}  // namespace zelvorn::testing
