/*
 * Replays the window's question and new-directory dialogs from two queues, filled in order by
 * expectDialog and expectMkDir, and each showing takes the front entry. verify, also run by the
 * destructor, reports what is left and clears both queues, so a later verify adds nothing.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace zelvorn::testing {

ScriptedDialogs::~ScriptedDialogs() { verify(); }

ScriptedDialogs& ScriptedDialogs::expectDialog(const QString& text, QuesAnswer answer) {
    dialogs_.push_back({text, answer});
    return *this;
}

void ScriptedDialogs::dialog_ques(ParamFile& param) {
    // Set before any check, so an unexpected dialog leaves Closed as its answer.
    param.ques_ans = QuesAnswer::Closed;
    if (dialogs_.empty()) {
        ADD_FAILURE() << "unexpected question dialog: " << param.ques_msg.toStdString();
        return;
    }
    const auto [text, answer] = dialogs_.front();
    dialogs_.pop_front();
    EXPECT_EQ(param.ques_msg.toStdString(), text.toStdString()) << "question dialog text";
    param.ques_ans = answer;
}

ScriptedDialogs& ScriptedDialogs::expectMkDir(const QString& typed) {
    mkDirs_.push_back(typed);
    return *this;
}

void ScriptedDialogs::fm_mkDir(ParamFile& param) {
    // Cleared first: an unexpected dialog leaves an empty name, which reads as cancelled.
    param.mkdir_name.clear();
    if (mkDirs_.empty()) {
        ADD_FAILURE() << "unexpected new-directory dialog";
        return;
    }
    param.mkdir_name = mkDirs_.front();
    mkDirs_.pop_front();
}

void ScriptedDialogs::verify() {
    for (const auto& d : dialogs_) ADD_FAILURE() << "expected question dialog never shown: " << d.first.toStdString();
    if (!mkDirs_.empty()) ADD_FAILURE() << "expected new-directory dialog never shown";
    dialogs_.clear();
    mkDirs_.clear();
}

}  // namespace zelvorn::testing
