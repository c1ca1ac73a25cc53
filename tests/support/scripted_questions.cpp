#include "tests/support/scripted_questions.h"

#include <gtest/gtest.h>

namespace zelvorn::testing {

namespace {

const char* kindName(QuestionKind kind) {
    switch (kind) {
    case QuestionKind::ReplaceFile:
        return "replace file";
    case QuestionKind::CreateFolder:
        return "create folder";
    case QuestionKind::DeletePermanently:
        return "delete permanently";
    }
    return "?";
}

}  // namespace

ScriptedQuestions::~ScriptedQuestions() { verify(); }

ScriptedQuestions& ScriptedQuestions::expect(QuestionKind kind, const QString& text, Answer answer) {
    expected_.push_back({kind, text, answer});
    return *this;
}

ScriptedQuestions& ScriptedQuestions::expect(QuestionKind kind, Answer answer) {
    expected_.push_back({kind, std::nullopt, answer});
    return *this;
}

Answer ScriptedQuestions::ask(QuestionKind kind, const QString& text) {
    lastText_ = text;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected question (" << kindName(kind) << "): " << text.toStdString();
        return kind == QuestionKind::ReplaceFile ? Answer::Cancel : Answer::No;
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_STREQ(kindName(kind), kindName(e.kind)) << text.toStdString();
    if (e.text) {
        EXPECT_EQ(text.toStdString(), e.text->toStdString()) << "question text";
    }
    return e.answer;
}

ScriptedQuestions& ScriptedQuestions::expectDialog(const QString& text, QuesAnswer answer) {
    dialogs_.push_back({text, answer});
    return *this;
}

void ScriptedQuestions::dialog_ques(ParamFile& param) {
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

ScriptedQuestions& ScriptedQuestions::expectMkDir(const QString& typed) {
    mkDirs_.push_back(typed);
    return *this;
}

void ScriptedQuestions::fm_mkDir(ParamFile& param) {
    param.mkdir_name.clear();
    if (mkDirs_.empty()) {
        ADD_FAILURE() << "unexpected new-directory dialog";
        return;
    }
    param.mkdir_name = mkDirs_.front();
    mkDirs_.pop_front();
}

void ScriptedQuestions::verify() {
    for (const Expected& e : expected_) ADD_FAILURE() << "expected question never asked: " << kindName(e.kind);
    for (const auto& d : dialogs_) ADD_FAILURE() << "expected question dialog never shown: " << d.first.toStdString();
    if (!mkDirs_.empty()) ADD_FAILURE() << "expected new-directory dialog never shown";
    expected_.clear();
    dialogs_.clear();
    mkDirs_.clear();
}

}  // namespace zelvorn::testing
