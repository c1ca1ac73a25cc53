#include "ui/qt_run_host.h"

#include "platform/failure.h"
#include "platform/operation.h"
#include "texts/texts.h"
#include "ui/input_eater.h"
#include "ui/user_thread_calls.h"
#include "ui/watched_run.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <system_error>

namespace zelvorn {

namespace {

// One run's host. Called from the run's thread; what touches a window goes to the user-interface
// thread through calls, and the figures to the run's progress, which is safe from any thread.
class QtRunHost final : public RunHost {
public:
    struct Boxes {
        MessageBoxService& boxes;
        Questions& questions;
        WindowDialogs& dialogs;
    };

    QtRunHost(const RunPlan& plan, Boxes shown, UserThreadCalls& calls, WatchedRun& run,
              const std::atomic<bool>& ending)
        : plan_(plan), shown_(shown), calls_(calls), run_(run), ending_(ending) {}

    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override {
        MessageAnswer answer = buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        showBox([&] { answer = shown_.boxes.show(text, title, buttons); });
        return answer;
    }

    Answer ask(QuestionKind kind, const QString& text) override {
        Answer answer = kind == QuestionKind::ReplaceFile ? Answer::Cancel : Answer::No;
        showBox([&] { answer = shown_.questions.ask(kind, text); });
        return answer;
    }

    void dialog_ques(ParamFile& param) override {
        if (!showBox([&] { shown_.dialogs.dialog_ques(param); })) param.ques_ans = QuesAnswer::Cancel;
    }

    // Posted: the work goes on without waiting for it, and whatever it asks of the window later
    // comes after it.
    void showStatus(Operation operation, int16_t count, int32_t total) override {
        calls_.post([&line = plan_.status.pairReached, operation, count, total] {
            if (line) line(operation, count, total);
        });
    }

    void showEnded(int16_t count, int32_t total) override {
        calls_.call([&] {
            if (plan_.status.ended) plan_.status.ended(count, total);
        });
    }

    bool destinationIsCardFolders() override { return plan_.cardFolders; }

    void pair(int32_t number, const QString& indexName) override { run_.pairBegins(number, indexName); }

    void file(const QString& name) override { run_.fileBegins(name); }

    bool stopRequested() override { return ending_ || run_.cancelPending(); }

    int run(const ProgressTask& task, const DataWork& work) override {
        run_.fileBegins(task.fileName, task.checkedFrom);
        const ProgressReport report = [this](int64_t doneBytes) { return run_.report(doneBytes) && !ending_; };
        // The file has ended whichever way the work is left.
        struct Ends {
            WatchedRun& run;
            ~Ends() { run.fileEnds(); }
        } const ends{run_};
        return work(report);
    }

private:
    // A box on the user-interface thread: it comes in front of the progress window, and the time it
    // is open is no work of the run's. False, showing nothing, once the program is ending.
    bool showBox(const std::function<void()>& box) {
        return calls_.call([&] {
            run_.asking();
            struct Answered {
                WatchedRun& run;
                ~Answered() { run.answered(); }
            } const answered{run_};
            box();
        });
    }

    const RunPlan& plan_;
    const Boxes shown_;
    UserThreadCalls& calls_;
    WatchedRun& run_;
    const std::atomic<bool>& ending_;
};

}  // namespace

QtRunCarrier::QtRunCarrier(MessageBoxService& boxes, Questions& questions, WindowDialogs& dialogs, const Clock& clock)
    : QtRunCarrier(boxes, questions, dialogs, std::chrono::milliseconds(500), std::chrono::milliseconds(100), clock) {}

QtRunCarrier::QtRunCarrier(MessageBoxService& boxes, Questions& questions, WindowDialogs& dialogs,
                           std::chrono::milliseconds showAfter, std::chrono::milliseconds refresh, const Clock& clock)
    : boxes_(boxes),
      questions_(questions),
      dialogs_(dialogs),
      showAfter_(showAfter),
      refresh_(refresh),
      clock_(clock) {}

std::jthread QtRunCarrier::startThread(std::function<void()> body) { return std::jthread(std::move(body)); }

void QtRunCarrier::carry(const RunPlan& plan, const std::function<void(RunHost& host)>& work) {
    WatchedRun run(clock_, WatchedRun::Timing{showAfter_, refresh_}, wordsFor(plan.operation).title, plan.count,
                   plan.pairBytes);
    std::atomic<bool> ending = false;  // the program ends under the run
    UserThreadCalls calls;
    QtRunHost host(plan, {boxes_, questions_, dialogs_}, calls, run, ending);
    QEventLoop wait;
    std::atomic<bool> finished = false;
    std::exception_ptr failure;
    // Once nothing answers the work's calls any more, the work stops as the program's end stops it.
    // In this order: a work that sees the stop finds its calls ended.
    const auto letGo = [&] {
        calls.end();
        ending = true;
    };
    // Declared after everything the work touches: however this function is left, the thread is
    // joined before any of it goes.
    std::jthread worker;
    try {
        worker = startThread([&] {
            try {
                work(host);
            } catch (...) {
                failure = std::current_exception();
            }
            finished = true;
            QMetaObject::invokeMethod(
                &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        throw Failure(Cause::OutOfMemory, QStringLiteral("No thread could be started for the run"));
    }
    try {
        const InputEater eater;
        // The window comes up in time, and keeps its rate and time left, between two reports too.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, &wait, [&run] { run.refresh(); });
        ticks.start(refresh_);
        wait.exec();
    } catch (...) {
        // The wait was left by a failure: the work is let go of any call it waits for, and is
        // waited for before the failure goes on to be reported.
        letGo();
        worker.join();
        throw;
    }
    // The worker says finished before it asks the loop to quit; any other way out of the loop is
    // the program ending.
    if (!finished) letGo();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    // What the work posted last has run: the loop took it before the worker's end.
    calls.rethrowPosted();
}

}  // namespace zelvorn
