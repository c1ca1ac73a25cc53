/*
 * Answers each question from the front of a queue filled by the two expect overloads, one of which
 * leaves the text unchecked. Every asked text is kept in lastText_, even for a question that was
 * not expected. verify, also run by the destructor, reports leftover expectations and clears them.
 */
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
    // Reached only for a value outside the three listed kinds.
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
        // An unexpected replace question is cancelled; any other kind is answered No.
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

void ScriptedQuestions::verify() {
    for (const Expected& e : expected_) ADD_FAILURE() << "expected question never asked: " << kindName(e.kind);
    expected_.clear();
}

}  // namespace zelvorn::testing
