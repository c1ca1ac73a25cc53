#pragma once
// The runs' view of the window: the routines they call on, by their own names, with the numbers
// those routines take and give turned into the runs' types here, at the window's edge.

#include "app/messages.h"
#include "app/tool_win.h"
#include "transfer/run_window.h"

namespace zelvorn {

class WindowRoutines final : public RunWindow {
public:
    explicit WindowRoutines(Tool_Win& form) : form_(form) {}

    void showStatus(Operation operation, int16_t count, int32_t total) override {
        form_.Status_Disp(operationCode(operation), count, total);
    }
    void showEnded(int16_t count, int32_t total) override { form_.Status_Disp(Status_Ended, count, total); }
    int64_t fileSize(const QString& path) override { return form_.File_Size_Func(path); }
    bool destinationIsCardFolders() override { return form_.Chk_ClieDir[1].value() == 1; }
    OperationResult stageFile(FileOperation& engine, Operation operation, const QString& from, const QString& to,
                              StagedFile& staged, SourceName sourceName) override {
        return static_cast<OperationResult>(
            form_.Multi_File_Func(engine, operationCode(operation), from, to, staged, sourceName));
    }
    OperationResult deleteFile(FileOperation& engine, const QString& path) override {
        form_.services.runProgress.file(path.section(QLatin1Char('\\'), -1));
        return static_cast<OperationResult>(form_.DelFileFunc(engine, path));
    }

private:
    Tool_Win& form_;
};

}  // namespace zelvorn
