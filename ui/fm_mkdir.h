#pragma once

#include "transfer/param_file.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvorn {

// The new-directory dialog. Loading it empties param.mkdir_name; 設定 leaves the name there as
// typed, キャンセル or closing the window leaves it empty. Neither button answers Enter, so a stray
// key cannot make a folder; Esc closes the window as its close button does.
class fm_mkDir final : public QDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 183;  // 2745 x 1395 twips
    static constexpr int Client_Height = 93;

    explicit fm_mkDir(ParamFile& param);

private:
    void Form_Load();
    void cmd_Set_Click();
    void cmd_cancel_Click();

    ParamFile& param_;
    QLabel* label_;
    QLineEdit* name_;
    QPushButton* set_;
    QPushButton* cancel_;
};

}  // namespace zelvorn
