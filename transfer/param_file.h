#pragma once
// What the dialogs and the window hand each other: the question dialog's text and answer, and
// the name typed into the new-directory dialog. The window owns one for its whole life.

#include <QString>
#include <cstdint>

namespace zelvorn {

// The question dialog's answers: the pressed button's index plus 1, or 0 for a dialog closed
// another way.
enum class QuesAnswer : int16_t { Closed = 0, Yes = 1, No = 2, YesToAll = 3, Cancel = 4 };

struct ParamFile {
    QString ques_msg;
    QuesAnswer ques_ans = QuesAnswer::Closed;
    QString mkdir_name;
};

}  // namespace zelvorn
