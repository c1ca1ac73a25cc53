#pragma once

#include "platform/message_box.h"

#include <QProxyStyle>

namespace zelvorn {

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
