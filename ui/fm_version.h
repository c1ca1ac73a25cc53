#pragma once

#include "ui/desktop.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelvorn {

// The version window: the program's title and version from its version record, and the address
// of the home page, which a click opens in the browser. Modeless; OK, Enter, Esc and its close
// button all close it, and it goes with its closing.
class fm_version final : public QDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 382;  // 5730 x 3105 twips
    static constexpr int Client_Height = 207;

    explicit fm_version(WebOpener& web);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void lbl_hp_url_Click();

    WebOpener& web_;
    QLabel* title_;
    QLabel* version_;
    QLabel* description_;
    QLabel* url_;
    QLabel* obtain_;
    QPushButton* ok_;
    // The release that ends a double click is no second click.
    bool swallowRelease_ = false;
};

}  // namespace zelvorn
