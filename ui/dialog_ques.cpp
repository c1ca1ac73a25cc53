#include "ui/dialog_ques.h"

#include "ui/display_text.h"
#include "ui/texts.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace zelvorn {

namespace {

template <typename W>
W* place(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    return widget;
}

}  // namespace

dialog_ques::dialog_ques(ParamFile& param) : param_(param) {
    // A fixed dialog border: a title and a close button, nothing to minimise, maximise or resize.
    // A dialog window stays off the taskbar even without an owner: on X11 Qt marks it a dialog,
    // transient for the program.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(pixels(5505), pixels(1320));

    lbl_msg = place(new QLabel(this), 180, 180, 5175, 555);
    lbl_msg->setObjectName(QStringLiteral("lbl_msg"));
    lbl_msg->setTextFormat(Qt::PlainText);  // file names may look like markup
    lbl_msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_msg->setWordWrap(true);

    // Made in index order, which is also the tab order: はい has the focus when the window opens.
    // None is made the default, so Enter presses whichever button has the focus.
    const int lefts[] = {180, 1500, 2820, 4140};
    for (int i = 0; i < int(cmd_bt.size()); ++i) {
        cmd_bt[i] = place(new QPushButton(this), lefts[i], 840, 1215, 375);
        cmd_bt[i]->setObjectName(QStringLiteral("cmd_bt_%1").arg(i));
        connect(cmd_bt[i], &QPushButton::clicked, this, [this, i] { cmd_bt_Click(i); });
    }

    Form_Load();
}

void dialog_ques::Form_Load() {
    setWindowTitle(view_texts::questionTitle());
    setAccessibleName(windowTitle());
    lbl_msg->setText(displayText(param_.ques_msg));
    lbl_msg->setAccessibleName(lbl_msg->text());
    const QString captions[] = {view_texts::questionYes(), view_texts::questionNo(), view_texts::questionYesToAll(),
                                view_texts::cancelButton()};
    for (int i = 0; i < int(cmd_bt.size()); ++i) {
        cmd_bt[i]->setText(captions[i]);
        cmd_bt[i]->setAccessibleName(captions[i]);
    }
    param_.ques_ans = QuesAnswer::Closed;
}

void dialog_ques::cmd_bt_Click(int index) {
    param_.ques_ans = static_cast<QuesAnswer>(index + 1);
    accept();
}

}  // namespace zelvorn
