#pragma once

#include "transfer/param_file.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace zelvorn {

// The four-button question "確認": param.ques_msg over はい, いいえ, 全てはい and キャンセル. A button
// leaves its index plus 1 in param.ques_ans; closing the window any other way leaves 0. One object
// is one showing: it loads, clearing the previous answer, as it is made.
class dialog_ques final : public QDialog {
    Q_OBJECT
public:
    explicit dialog_ques(ParamFile& param);

private:
    void Form_Load();
    void cmd_bt_Click(int index);

    ParamFile& param_;
    QLabel* lbl_msg;
    std::array<QPushButton*, 4> cmd_bt;
};

}  // namespace zelvorn
