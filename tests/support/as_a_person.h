#pragma once
// Widget tests act as a person does: through the window system, where a modal window blocks input
// to every window it covers. A click on a box that another window covers goes nowhere, as it would
// for the user; a test that clicked the button itself, or sent to the widget, would not see that.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace zelvorn::testing {

// The button of window whose text is text, or null.
inline QAbstractButton* buttonOf(QWidget* window, const QString& text) {
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// A click on widget, sent to its window's QWindow at the widget's middle or at a point of its own.
inline void clickAsAPerson(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {},
                           QPoint at = {}) {
    QWidget* window = widget->window();
    if (at.isNull()) at = widget->rect().center();
    QTest::mouseClick(window->windowHandle(), button, keys, widget->mapTo(window, at));
}

// The window's close button, as the window manager reports it: a close event through the window
// system.
inline void closeAsAPerson(QWidget* widget) { widget->window()->windowHandle()->close(); }

// A key pressed and released on widget's window, which gives it to its focus widget.
inline void keyAsAPerson(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers keys = {}) {
    QTest::keyClick(widget->window()->windowHandle(), key, keys);
}

// A screen reader's press on button over the accessibility bus: an animated click, which lands
// about a tenth of a second later, past any modal window. True once the click has landed; false
// when it never does, as for a button that is off. A button whose focus leaves it in the meantime
// (its window activated as it comes up, then left for a modal one) is let go before its click
// comes, so only the click shows that the press landed.
inline bool pressAsAScreenReader(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    if (!accessible || !accessible->actionInterface()) return false;
    bool clicked = false;
    const QMetaObject::Connection landed =
        QObject::connect(button, &QAbstractButton::clicked, button, [&clicked] { clicked = true; });
    const QPointer<QAbstractButton> alive(button);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A press that did not take the button down sets off no click.
    const bool landing = clicked || button->isDown();
    const bool done = landing && QTest::qWaitFor([&clicked, &alive] { return clicked || !alive; }, 10'000);
    if (alive) QObject::disconnect(landed);
    return done && clicked;
}

}  // namespace zelvorn::testing
