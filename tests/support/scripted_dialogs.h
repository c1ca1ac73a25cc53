#pragma once
// The window's dialogs as a test scripts them: each expected showing with what the user leaves in
// the parameter file. Any other showing, and any expected one that never came, fails the test.

#include "tests/support/print_qstring.h"
#include "transfer/window_dialogs.h"

#include <deque>

namespace zelvorn::testing {

class ScriptedDialogs final : public WindowDialogs {
public:
    ~ScriptedDialogs() override;

    // The question dialog: the text it must show and the answer it leaves in ques_ans.
    ScriptedDialogs& expectDialog(const QString& text, QuesAnswer answer);
    void dialog_ques(ParamFile& param) override;
    // The new-directory dialog: the name it leaves (empty for キャンセル or closing).
    ScriptedDialogs& expectMkDir(const QString& typed);
    void fm_mkDir(ParamFile& param) override;

    void verify();

private:
    std::deque<std::pair<QString, QuesAnswer>> dialogs_;
    std::deque<QString> mkDirs_;
};

}  // namespace zelvorn::testing
