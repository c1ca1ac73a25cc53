#pragma once
// The questions a file operation asks before it changes anything. Modal: each returns once the
// user has answered. The caller words the question; the kind fixes the buttons and the default.

#include "platform/param_file.h"

#include <QString>

namespace zelvorn {

enum class QuestionKind {
    ReplaceFile,        // Yes, No and Cancel; Yes is the default; closing the window is Cancel
    CreateFolder,       // Yes and No; Yes is the default; closing the window is No
    DeletePermanently,  // Yes and No; No is the default, as the bytes cannot come back; closing is No
};

enum class Answer { Yes, No, Cancel };

class Questions {
public:
    virtual ~Questions() = default;
    virtual Answer ask(QuestionKind kind, const QString& text) = 0;

    // The four-button question dialog titled "確認": it shows param.ques_msg over はい, いいえ,
    // 全てはい and キャンセル, sets param.ques_ans to 0 as it loads, and to the pressed button's
    // index plus 1. Modal, without an owner.
    virtual void dialog_ques(ParamFile& param) = 0;

    // The new-directory dialog titled "ディレクトリの作成": it empties param.mkdir_name as it loads,
    // and 設定 leaves the typed name there exactly as typed; キャンセル or closing leaves it empty.
    // Modal, without an owner.
    virtual void fm_mkDir(ParamFile& param) = 0;
};

}  // namespace zelvorn
