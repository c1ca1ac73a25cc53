#include "ui/qt_progress.h"

#include "ui/progress_dialog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <stop_token>
#include <system_error>
#include <thread>

namespace zelvorn {

int QtProgress::run(const ProgressTask& task, const DataWork& work) {
    QElapsedTimer clock;
    clock.start();
    std::atomic<int64_t> done = 0;
    std::atomic<bool> finished = false;
    int result = 0;
    std::exception_ptr failure;
    QEventLoop loop;

    // Declared after everything the worker touches: whatever way this function is left, the
    // thread is told to stop and joined before any of it goes away.
    std::jthread worker;
    try {
        worker = std::jthread([&](std::stop_token stop) {
            const ProgressReport report = [&done, stop](int64_t doneBytes) {
                done = doneBytes;
                return !stop.stop_requested();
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
        // No thread to be had: the file still moves, only without a window.
        return work([](int64_t) { return true; });
    }

    // Until the window is up, the user's input waits: a click must not start another operation
    // in the middle of this one. It reaches the program once the work is done.
    bool timeUp = false;
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, [&] {
        timeUp = true;
        loop.quit();
    });
    showTimer.start(showAfter_);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    // The worker sets finished before it asks the loop to quit, so once it reads false here that
    // request is still to come and ends the loop below.
    if (timeUp && !finished) {
        ProgressDialog dialog(task);
        QObject::connect(&dialog, &ProgressDialog::cancelRequested, [&worker] { worker.request_stop(); });
        const auto update = [&] { dialog.showProgress(done, clock.elapsed()); };
        QTimer refresh;
        QObject::connect(&refresh, &QTimer::timeout, &dialog, update);
        refresh.start(refresh_);
        update();
        dialog.show();
        loop.exec();
    }
    // The loop ends before the work only when the program is ending: stop the work, don't wait it out.
    if (!finished) worker.request_stop();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace zelvorn
