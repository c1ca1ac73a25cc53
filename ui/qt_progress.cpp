#include "ui/qt_progress.h"

#include "platform/operation.h"
#include "ui/watched_run.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <stop_token>
#include <system_error>
#include <thread>

namespace zelvorn {

QtProgress::QtProgress(const Clock& clock)
    : QtProgress(std::chrono::milliseconds(500), std::chrono::milliseconds(100), clock) {}

QtProgress::QtProgress(std::chrono::milliseconds showAfter, std::chrono::milliseconds refresh, const Clock& clock)
    : showAfter_(showAfter), refresh_(refresh), clock_(clock) {}

QtProgress::~QtProgress() = default;

void QtProgress::startRun(const QString& title, int32_t count, std::vector<int64_t> pairBytes) {
    if (depth_++ > 0) return;
    run_ = std::make_unique<WatchedRun>(clock_, WatchedRun::Timing{showAfter_, refresh_}, title, count,
                                        std::move(pairBytes));
}

void QtProgress::begin(Operation operation, int32_t count, std::vector<int64_t> pairBytes) {
    startRun(wordsFor(operation).title, count, std::move(pairBytes));
}

void QtProgress::end() {
    if (depth_ == 0 || --depth_ > 0) return;
    run_.reset();
}

void QtProgress::pair(int32_t number, const QString& indexName) {
    if (!run_) return;
    run_->pairBegins(number, indexName);
    run_->catchUp();
}

void QtProgress::file(const QString& name) {
    if (!run_) return;
    run_->fileBegins(name);
    run_->catchUp();
}

bool QtProgress::stopRequested() {
    if (!run_) return false;
    run_->catchUp();
    return run_->cancelPending();
}

void QtProgress::asking() {
    if (run_) run_->asking();
}

void QtProgress::answered() {
    if (run_) run_->answered();
}

int QtProgress::run(const ProgressTask& task, const DataWork& work) {
    // Every file the program moves belongs to a run; one outside a run has no window to show in.
    if (!run_) return work([](int64_t) { return true; });
    return moveData(task, work);
}

int QtProgress::moveData(const ProgressTask& task, const DataWork& work) {
    WatchedRun& run = *run_;
    run.fileBegins(task.fileName, task.checkedFrom);
    std::atomic<bool> finished = false;
    int result = 0;
    std::exception_ptr failure;
    QEventLoop loop;

    // Declared after everything the worker touches: whatever way this function is left, the
    // thread is told to stop and joined before any of it goes away.
    std::jthread worker;
    try {
        worker = std::jthread([&](std::stop_token stop) {
            const ProgressReport report = [&run, stop](int64_t doneBytes) {
                return run.report(doneBytes) && !stop.stop_requested();
            };
            try {
                result = work(report);
            } catch (...) {
                failure = std::current_exception();
            }
            finished = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the file still moves, only without a window of its own meanwhile.
        result = work([&run](int64_t doneBytes) { return run.report(doneBytes); });
        run.fileEnds();
        return result;
    }

    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&run] { run.refresh(); });
    ticks.start(refresh_);
    run.onWindowUp([&loop] { loop.quit(); });
    for (;;) {
        // Until the window is up, the user's input waits: a click must not start another operation
        // in the middle of this one. It reaches the program once the run is done.
        const bool waiting = !run.windowShown();
        loop.exec(waiting ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
        // The worker sets finished before it asks the loop to quit, so once it reads false here
        // that request is still to come and ends a loop below.
        if (finished) break;
        // Otherwise the window came up, and the user may now press its Cancel; or the program is
        // ending: stop the work, don't wait it out.
        if (!waiting || !run.windowShown()) break;
    }
    run.onWindowUp(nullptr);
    if (!finished) worker.request_stop();
    worker.join();
    run.fileEnds();
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace zelvorn
