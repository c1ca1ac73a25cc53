/*
 * The delete button and the Delete key run one delete over the selected pairs of side 0's folder,
 * then refresh the info display. The run gets the selected rows, their count and the movie check
 * box, and a failure is reported under "Del_File_FuncM()".
 */
#include "app/delete_command.h"

#include "transfer/error_reporter.h"
#include "transfer/pair_delete.h"

namespace zelvorn {

void DeleteCommand::cmd_del_Click() {
    Del_File_FuncM(Side_Drive[0], Side_Dir[0]);
    Info_Refresh_Func();
}

void DeleteCommand::Del_File_FuncM(const QString& drive, const QString& folder) {
    if (!rowsAreOf(drive, folder)) return;  // rows of a folder the side has left
    trapFailures(services.messages, QStringLiteral("Del_File_FuncM()"), [&] {
        const PairDeleteInput input{drive, folder, selectedRows(), Select_Count_Func(), chk_mqv.value() == 1};
        const bool cardFolders = Chk_ClieDir[1].value() == 1;
        carryRun(Operation::Delete, input.selectedCount, {}, cardFolders,
                 [&](const FileOperationServices& engine, RunHost& host) {
                     PairDeleteRun(engine, host, param_file).run(input);
                 });
    });
}

void DeleteCommand::ListView1_KeyDown(int keyCode, int /*shift*/) {
    // Only the Delete key acts; the shift state is ignored.
    if (keyCode == KeyCode::Delete) cmd_del_Click();
}

}  // namespace zelvorn
