#pragma once

#include "ui/desktop.h"

namespace zelvorn {

// Leaves every event loop, nested ones of open dialogs too; main() then returns and the
// windows go with it, without their close handlers.
class QtProgramEnd final : public ProgramEnd {
public:
    void endProgram() override;
};

}  // namespace zelvorn
