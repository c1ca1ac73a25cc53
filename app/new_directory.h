#pragma once
// The new-directory command: a folder made in the destination side's folder.

#include "app/delete_command.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class NewDirectory : public DeleteCommand {
public:
    void cmd_mkdir_Click();
    uint8_t mkdir_func(const QString& name);

protected:
    using DeleteCommand::DeleteCommand;
};

}  // namespace zelvorn
