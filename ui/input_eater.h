#pragma once
// While a run goes on, the user's clicks, keys and wheel turns reach only the windows the run opened
// (its progress window, its boxes and questions, all modal); input aimed at any other window goes
// nowhere. A click on コピー in the middle of a copy was aimed at the window as it was before, and
// must neither start a second run now nor come through once the run is done.

#include <QObject>

namespace zelvorn {

class InputEater final : public QObject {
public:
    // Eats from now until it goes.
    InputEater();
    ~InputEater() override;
    InputEater(const InputEater&) = delete;
    InputEater& operator=(const InputEater&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelvorn
