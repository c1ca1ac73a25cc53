#pragma once

#include "transfer/questions.h"

namespace zelvorn {

// The questions as a modal message box with the program's title, without an icon.
class QtQuestions final : public Questions {
public:
    Answer ask(QuestionKind kind, const QString& text) override;
};

}  // namespace zelvorn
