#pragma once
// What every control of a window holds: caption, tool tip, enabled; and the handler rule.

#include <QObject>
#include <QString>
#include <functional>

namespace zelvorn {

using Handler = std::function<void()>;

class Control : public QObject {
    Q_OBJECT
public:
    explicit Control(QString caption = {}) : caption_(std::move(caption)) {}

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { show(caption_, caption); }
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& toolTip) { show(toolTip_, toolTip); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { show(enabled_, enabled); }

    // Runs when the control's value changes, by the user or by the program.
    Handler onChange;
    // The routine that a failure of the user's action on the control is reported under, such as
    // "Drive_Lb_Change(1)"; the window names it where it connects the handlers.
    QString handlerName;

signals:
    // Something a view shows has changed.
    void changed();

protected:
    // The handler rule: a new value is stored and shown, then the change handler runs nested
    // in the statement that set it. Setting the value the control already holds runs nothing.
    template <typename T>
    bool change(T& slot, T value) {
        if (slot == value) return false;
        slot = std::move(value);
        emit changed();
        if (onChange) onChange();
        return true;
    }

    // A property that has no handler: stored and shown only.
    template <typename T>
    void show(T& slot, const T& value) {
        if (slot == value) return;
        slot = value;
        emit changed();
    }

private:
    QString caption_;
    QString toolTip_;
    bool enabled_ = true;
};

}  // namespace zelvorn
