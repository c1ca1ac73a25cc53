#include "ui/input_eater.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zelvorn {

InputEater::InputEater() { QCoreApplication::instance()->installEventFilter(this); }

InputEater::~InputEater() { QCoreApplication::instance()->removeEventFilter(this); }

bool InputEater::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: {
        // Each reaches its widget in the end: the window system hands it to the widget's window first.
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && !widget->window()->isModal();
    }
    default:
        return false;
    }
}

}  // namespace zelvorn
