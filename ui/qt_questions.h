#pragma once

#include "platform/questions.h"

namespace zelvorn {

// The questions as a modal message box with the program's title, without an icon.
class QtQuestions final : public Questions {
public:
    Answer ask(QuestionKind kind, const QString& text) override;
    void dialog_ques(ParamFile& param) override;
    void fm_mkDir(ParamFile& param) override;
};

}  // namespace zelvorn
