/*
 * Gates user actions on two counters, actions being handled and runs under way: take refuses a
 * command while either is above zero, and nested runBegins/runEnds pairs count as one run. The
 * timer withdraws the commands once withdrawAfter has passed since the outermost run began, and
 * the last runEnds offers them again.
 */
#include "app/user_actions.h"

#include "transfer/error_reporter.h"

#include <QAbstractEventDispatcher>

namespace zelvorn {

UserActions::UserActions(MessageBoxService& messages, const Clock& clock, std::chrono::milliseconds withdrawAfter,
                         std::chrono::milliseconds tick)
    : messages_(messages), clock_(clock), withdrawAfter_(withdrawAfter) {
    ticks_.setInterval(tick);
    connect(&ticks_, &QTimer::timeout, this, [this] {
        // Each tick measures clock time, so with 500 ms and 100 ms ticks the offer goes at the
        // first tick that finds 500 ms passed.
        if (clock_.now() - runBegan_ < withdrawAfter_) return;
        ticks_.stop();
        offer(false);
    });
}

bool UserActions::take(const QString& handlerName, const std::function<void()>& action, Kind kind) {
    if (kind == Kind::Command && (taking_ > 0 || runs_ > 0)) return false;
    ++taking_;
    // The guard lowers taking_ however this scope is left, so the count cannot stay raised and
    // refuse every later command.
    struct Taken {
        int& taking;
        ~Taken() { --taking; }
    } const taken{taking_};
    trapFailures(messages_, handlerName, action);
    return true;
}

void UserActions::runBegins() {
    // Only the outermost run stamps the start.
    if (runs_++ > 0) return;
    runBegan_ = clock_.now();
    // Where no event loop runs, nobody waits in one for the run, and no view shows the commands.
    if (QAbstractEventDispatcher::instance()) ticks_.start();
}

void UserActions::runEnds() {
    // An unmatched runEnds is ignored.
    if (runs_ == 0 || --runs_ > 0) return;
    ticks_.stop();
    offer(true);
}

void UserActions::offer(bool offered) {
    // Signals only on a change.
    if (offered_ == offered) return;
    offered_ = offered;
    emit offeredChanged();
}

}  // namespace zelvorn
