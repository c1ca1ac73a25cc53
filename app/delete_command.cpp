// The delete command: the button, the Delete key, and the run over the selected pairs.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "transfer/pair_delete.h"

namespace zelvorn {

namespace {

constexpr int Delete_Key = 46;

// The run's view of the window: the routines it calls on, by their own names.
class DeleteWindow final : public PairDeleteWindow {
public:
    explicit DeleteWindow(Tool_Win& form) : form_(form) {}
    void showStatus(uint8_t kind, int16_t count, int32_t total) override { form_.Status_Disp(kind, count, total); }
    int64_t fileSize(const QString& path) override { return form_.File_Size_Func(path); }
    int32_t deleteFile(const QString& path) override {
        form_.services.runProgress.file(path.section(QLatin1Char('\\'), -1));
        return form_.DelFileFunc(path);
    }
    bool permanentDeleteRefused() override { return form_.deletePermission == PermanentDelete::Refused; }

private:
    Tool_Win& form_;
};

}  // namespace

void Tool_Win::cmd_del_Click() {
    Del_File_FuncM(Side_Drive[0], Side_Dir[0]);
    Info_Refresh_Func();
}

void Tool_Win::Del_File_FuncM(const QString& drive, const QString& folder) {
    // Whether files may go for good is asked once a run, and only in that run.
    deletePermission = PermanentDelete::Ask;
    const bool ran = trapFailures(services.messages, QStringLiteral("Del_File_FuncM()"), [&] {
        PairDeleteInput input{drive, folder, {}, Select_Count_Func()};
        for (int row = 0; row < List_Count; ++row)
            input.rows.push_back({ListView1.text(row), ListView1.isSelected(row)});
        DeleteWindow window(*this);
        const RunScope progress(services.runProgress, Operation::Delete, input.selectedCount, {});
        PairDeleteRun(services.questions, param_file, window, services.runProgress).run(input);
    });
    if (!ran) {
        param_file.ques_ans = QuesAnswer::Closed;
        param_file.ques_msg.clear();
    }
    deletePermission = PermanentDelete::Ask;
}

void Tool_Win::ListView1_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == Delete_Key) cmd_del_Click();
}

}  // namespace zelvorn
