#pragma once
// Start-up and ending of the program.

#include "app/new_directory.h"

namespace zelvorn {

class Startup : public NewDirectory {
public:
    void Form_Load();
    void Caption_Set_Func();
    void Side_Init_Func();
    void cmd_Close_Click();
    void mu_end_Click();
    void mu_version_Click();

protected:
    using NewDirectory::NewDirectory;
};

}  // namespace zelvorn
