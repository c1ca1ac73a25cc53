#pragma once

#include "transfer/message_box.h"

#include <QMessageBox>
#include <QProxyStyle>
#include <vector>

namespace zelvorn {

struct BoxButton {
    QString caption;
    QMessageBox::ButtonRole role;
};

// The one plain box of the program's: no icon, the text as written, the title as its accessible
// name, the buttons in order. Returns the index of the button pressed; a box closed any other way
// (its close button, Esc, the program ending under it) answers as its escape button.
size_t showBox(const QString& title, const QString& text, const std::vector<BoxButton>& buttons, size_t defaultButton,
               size_t escapeButton);

class QtMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override;
};

// Keeps icons off dialog buttons, which some styles draw there.
class NoButtonIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace zelvorn
