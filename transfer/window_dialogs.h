#pragma once
// The program's own dialogs, which the window's routines show and read back through the parameter
// file. Modal and without an owner: each returns once the dialog has closed.

#include "transfer/param_file.h"

namespace zelvorn {

class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;

    // The four-button question dialog titled "確認": it shows param.ques_msg over はい, いいえ,
    // 全てはい and キャンセル, sets param.ques_ans to 0 as it loads, and to the pressed button's
    // index plus 1.
    virtual void dialog_ques(ParamFile& param) = 0;

    // The new-directory dialog titled "ディレクトリの作成": it empties param.mkdir_name as it loads,
    // and 設定 leaves the typed name there exactly as typed; キャンセル or closing leaves it empty.
    virtual void fm_mkDir(ParamFile& param) = 0;
};

}  // namespace zelvorn
