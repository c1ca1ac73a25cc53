#pragma once
// Where the user's actions on the main window enter its logic: a click, a key, a screen reader's
// press or a widget's own signal, each reported under its handler's name when it fails. One at a
// time: an action that arrives while another is still being handled (a run works, or a box of the
// first waits for an answer) was aimed at the window as it was, and is refused, so no second run
// starts beside the first and nothing re-reads what a run is reading. Ending the program is never
// refused. The handlers that the program's own code sets off run as ever: they do not come here.

#include "platform/clock.h"
#include "transfer/message_box.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zelvorn {

class UserActions final : public QObject {
    Q_OBJECT
public:
    enum class Kind : uint8_t {
        Command,      // refused while another action or a run goes on
        EndsProgram,  // 閉じる, 終了 and the window's close: always taken
    };

    // withdrawAfter: how long a run goes on, by clock, before the views stop offering their
    // commands; looked at every tick while it goes.
    UserActions(MessageBoxService& messages, const Clock& clock,
                std::chrono::milliseconds withdrawAfter = std::chrono::milliseconds(500),
                std::chrono::milliseconds tick = std::chrono::milliseconds(100));

    // Runs action, its failure reported under handlerName; false, without running it, when refused.
    bool take(const QString& handlerName, const std::function<void()>& action, Kind kind = Kind::Command);

    // A copy, move or delete run works from runBegins to runEnds.
    void runBegins();
    void runEnds();
    bool running() const { return runs_ > 0; }

    // Whether the views offer their commands: not once a run has gone on for withdrawAfter, as
    // long as its progress window takes to come up, so a screen reader hears that they are
    // unavailable while a short run does not make the window flicker.
    bool offered() const { return offered_; }

signals:
    void offeredChanged();

private:
    void offer(bool offered);

    MessageBoxService& messages_;
    const Clock& clock_;
    const std::chrono::milliseconds withdrawAfter_;
    int taking_ = 0;
    int runs_ = 0;
    std::chrono::milliseconds runBegan_{0};
    bool offered_ = true;
    QTimer ticks_;
};

}  // namespace zelvorn
