/*
 * Shows the program's message boxes through a QMessageBox that is made locally and run modally.
 * Buttons are added in the order given, so a button's index is the answer returned. QtMessageBox
 * maps its two button sets onto showBox, and NoButtonIconStyle turns off one style hint so that
 * dialog buttons carry no icons.
 */
#include "ui/qt_message_box.h"

#include "ui/display_text.h"
#include "ui/texts.h"

#include <QPushButton>

namespace zelvorn {

size_t showBox(const QString& title, const QString& text, const std::vector<BoxButton>& buttons, size_t defaultButton,
               size_t escapeButton) {
    QMessageBox box(QMessageBox::NoIcon, title, displayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(title);
    std::vector<QPushButton*> added;
    for (const BoxButton& button : buttons) added.push_back(box.addButton(button.caption, button.role));
    // at() throws std::out_of_range for a default or escape index past the buttons, before the box
    // is shown.
    box.setDefaultButton(added.at(defaultButton));
    box.setEscapeButton(added.at(escapeButton));
    box.exec();
    for (size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i]) return i;
    return escapeButton;
}

MessageAnswer QtMessageBox::show(const QString& text, const QString& title, MessageButtons buttons) {
    if (buttons == MessageButtons::Ok) {
        showBox(title, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}}, 0, 0);
        return MessageAnswer::Ok;
    }
    const size_t pressed =
        showBox(title, text,
                {{view_texts::yesButton(), QMessageBox::YesRole}, {view_texts::noButton(), QMessageBox::NoRole}}, 0, 1);
    // Any answer other than the first button, Esc and closing included, counts as No.
    return pressed == 0 ? MessageAnswer::Yes : MessageAnswer::No;
}

int NoButtonIconStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace zelvorn
