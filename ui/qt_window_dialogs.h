#pragma once

#include "transfer/window_dialogs.h"

namespace zelvorn {

// The window's dialogs, each made anew for every showing so that it loads afresh.
class QtWindowDialogs final : public WindowDialogs {
public:
    void dialog_ques(ParamFile& param) override;
    void fm_mkDir(ParamFile& param) override;
};

}  // namespace zelvorn
