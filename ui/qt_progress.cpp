#include "ui/qt_progress.h"

#include "platform/failure.h"
#include "platform/operation.h"
#include "ui/input_eater.h"
#include "ui/user_thread_calls.h"
#include "ui/watched_run.h"

#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <system_error>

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
    if (run_) run_->pairBegins(number, indexName);
}

void QtProgress::file(const QString& name) {
    if (run_) run_->fileBegins(name);
}

bool QtProgress::stopRequested() { return ending_ || (run_ && run_->cancelPending()); }

void QtProgress::asking() {
    if (run_) run_->asking();
}

void QtProgress::answered() {
    if (run_) run_->answered();
}

int QtProgress::run(const ProgressTask& task, const DataWork& work) {
    // Every file the program moves belongs to a run; one outside a run has no window to show in.
    if (!run_) return work([this](int64_t) { return !ending_; });
    WatchedRun& run = *run_;
    run.fileBegins(task.fileName, task.checkedFrom);
    const ProgressReport report = [this, &run](int64_t doneBytes) { return run.report(doneBytes) && !ending_; };
    // The file has ended whichever way the work is left.
    struct Ends {
        WatchedRun& run;
        ~Ends() { run.fileEnds(); }
    } const ends{run};
    return work(report);
}

std::jthread QtProgress::startThread(std::function<void()> body) { return std::jthread(std::move(body)); }

void QtProgress::carry(const std::function<void(UserThread& ui)>& work) {
    ending_ = false;
    UserThreadCalls calls;
    QEventLoop wait;
    std::atomic<bool> finished = false;
    std::exception_ptr failure;
    // Declared after everything the work touches: however this function is left, the thread is
    // joined before any of it goes.
    std::jthread worker;
    try {
        worker = startThread([&] {
            try {
                work(calls);
            } catch (...) {
                failure = std::current_exception();
            }
            finished = true;
            QMetaObject::invokeMethod(
                &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        throw Failure(ErrorCode::OutOfMemory, QStringLiteral("No thread could be started for the run"));
    }
    try {
        const InputEater eater;
        // The window comes up in time, and keeps its rate and time left, between two reports too.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, &wait, [this] {
            if (run_) run_->refresh();
        });
        ticks.start(refresh_);
        wait.exec();
    } catch (...) {
        // The wait was left by a failure: the work is let go of any call it waits for, stops as at
        // the program's end, and is waited for before the failure goes on to be reported.
        ending_ = true;
        calls.end();
        worker.join();
        throw;
    }
    // The worker says finished before it asks the loop to quit; any other way out of the loop is
    // the program ending: the work stops, asks nobody anything, and is waited for.
    if (!finished) {
        ending_ = true;
        calls.end();
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
    // What the work posted last has run: the loop took it before the worker's end.
    calls.rethrowPosted();
}

}  // namespace zelvorn
