#pragma once
// The questions a file operation asks before it changes anything. Modal: each returns once the
// user has answered. The caller words the question; the kind fixes the buttons and the default.
// The window's own dialogs are WindowDialogs.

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
};

}  // namespace zelvorn
