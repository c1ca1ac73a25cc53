#pragma once
// Labels, buttons, check boxes and text boxes.

#include "app/controls/control.h"

#include <cstdint>

namespace zelvorn {

class Label : public Control {
    Q_OBJECT
public:
    using Control::Control;
};

class Button : public Control {
    Q_OBJECT
public:
    using Control::Control;
    Handler onClick;
    // The user's click: runs the handler while the button is enabled.
    void click() {
        if (enabled() && onClick) onClick();
    }
};

class CheckBox : public Control {
    Q_OBJECT
public:
    using Control::Control;

    int16_t value() const { return value_; }
    void setValue(int16_t value) { change(value_, value); }
    // The user's click toggles the value, which runs the handler.
    void click() { setValue(value_ == 0 ? 1 : 0); }

private:
    int16_t value_ = 0;
};

}  // namespace zelvorn
