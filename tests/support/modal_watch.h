#pragma once
// Modal windows in widget tests: their exec() blocks the test, so a timer looks at them instead.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zelvorn::testing {

// Hands the active modal widget (or null) to step every 10 ms, in whatever event loop is running,
// until step says it is done or the watch goes out of scope.
class ModalWatch {
public:
    explicit ModalWatch(std::function<bool(QWidget*)> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (step_(QApplication::activeModalWidget())) timer_.stop();
        });
        timer_.start(10);
    }

private:
    std::function<bool(QWidget*)> step_;
    QTimer timer_;
};

}  // namespace zelvorn::testing
