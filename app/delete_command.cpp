// The delete command: the button, the Delete key, and the run over the selected pairs.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "app/window_routines.h"
#include "transfer/pair_delete.h"

namespace zelvorn {

namespace {

constexpr int Delete_Key = 46;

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
        WindowRoutines window(*this);
        const RunScope progress(services.runProgress, Operation::Delete, input.selectedCount, {});
        PairDeleteRun(services.dialogs, param_file, window, services.runProgress).run(input);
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
