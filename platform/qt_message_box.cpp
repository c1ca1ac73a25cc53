/*
 * Shows a modal plain-text message box with either one OK button or はい and いいえ, and offers a proxy
 * style that keeps icons off dialog buttons.
 */
#include "platform/qt_message_box.h"

#include "platform/display_text.h"

#include <QMessageBox>
#include <QPushButton>

namespace zelvorn {

MessageAnswer QtMessageBox::show(const QString& text, const QString& title, MessageButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(title);
    if (buttons == MessageButtons::Ok) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return MessageAnswer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Anything but a click on はい, closing the window included, answers No.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

int NoButtonIconStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    // Zero tells the button box to draw its buttons without icons; every other hint goes to the
    // base style.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace zelvorn
