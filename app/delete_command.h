#pragma once
// The delete command: the button, the Delete key, and the run over the selected pairs.

#include "app/transfer_commands.h"

#include <QString>

namespace zelvorn {

class DeleteCommand : public TransferCommands {
public:
    void cmd_del_Click();
    void Del_File_FuncM(const QString& drive, const QString& folder);
    void ListView1_KeyDown(int keyCode, int shift);

protected:
    using TransferCommands::TransferCommands;
};

}  // namespace zelvorn
