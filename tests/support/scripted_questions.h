#pragma once
// Questions that a test scripts: each expected question with its kind, text and the answer to
// give. Any other question, and any expected one that never came, fails the test.

#include "tests/support/print_qstring.h"
#include "transfer/questions.h"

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

    void verify();
    const QString& lastText() const { return lastText_; }

private:
    struct Expected {
        QuestionKind kind;
        std::optional<QString> text;
        Answer answer;
    };
    std::deque<Expected> expected_;
    QString lastText_;
};

}  // namespace zelvorn::testing
