#pragma once
// Questions that a test scripts: each expected question with its kind, text and the answer to
// give. Any other question, and any expected one that never came, fails the test.

#include "platform/questions.h"
#include "tests/support/print_qstring.h"

#include <deque>
#include <optional>

namespace zelvorn::testing {

class ScriptedQuestions final : public Questions {
public:
    ~ScriptedQuestions() override;

    ScriptedQuestions& expect(QuestionKind kind, const QString& text, Answer answer);
    // The same, for a test that checks only the kind of question.
    ScriptedQuestions& expect(QuestionKind kind, Answer answer);
    Answer ask(QuestionKind kind, const QString& text) override;
    // The question dialog: the text it must show and the answer it leaves in ques_ans.
    ScriptedQuestions& expectDialog(const QString& text, QuesAnswer answer);
    void dialog_ques(ParamFile& param) override;
    // The new-directory dialog: the name it leaves (empty for キャンセル or closing).
    ScriptedQuestions& expectMkDir(const QString& typed);
    void fm_mkDir(ParamFile& param) override;

    void verify();
    const QString& lastText() const { return lastText_; }

private:
    struct Expected {
        QuestionKind kind;
        std::optional<QString> text;
        Answer answer;
    };
    std::deque<Expected> expected_;
    std::deque<std::pair<QString, QuesAnswer>> dialogs_;
    std::deque<QString> mkDirs_;
    QString lastText_;
};

}  // namespace zelvorn::testing
