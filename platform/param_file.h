#pragma once
// What the dialogs and the window hand each other: the question dialog's text and answer, and
// the name typed into the new-directory dialog. The window owns one for its whole life.

#include <QString>
#include <cstdint>

namespace zelvorn {

// The question dialog's answers: the pressed button's index plus 1, or 0 for a dialog closed
// another way.
namespace QuesAnswer {
inline constexpr int16_t Closed = 0;
inline constexpr int16_t Yes = 1;
inline constexpr int16_t No = 2;
inline constexpr int16_t YesToAll = 3;
inline constexpr int16_t Cancel = 4;
}  // namespace QuesAnswer

struct ParamFile {
    QString ques_msg;
    int16_t ques_ans = QuesAnswer::Closed;
    QString mkdir_name;
};

}  // namespace zelvorn
