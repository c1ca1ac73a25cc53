#pragma once
// One run as its progress window sees it: the run's figures, its time of work, the window once
// that time has passed half a second, and the user's cancel. Made, refreshed and ended on the
// user-interface thread; what the run tells of its pairs, files and bytes may come from the run's
// own thread, which never touches the window: each asks the user-interface thread for a look.

#include "platform/clock.h"
#include "transfer/run_meter.h"
#include "ui/progress_dialog.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvorn {

class WatchedRun {
public:
    using Ms = std::chrono::milliseconds;

    struct Timing {
        Ms showAfter;  // the work before the window comes up
        Ms refresh;    // the work between two looks that the data's reports ask for
    };

    // count: what the pairs are numbered against, 0 for a file alone; pairBytes as RunMeter has them.
    WatchedRun(const Clock& clock, Timing timing, const QString& title, int32_t count, std::vector<int64_t> pairBytes);
    ~WatchedRun();
    WatchedRun(const WatchedRun&) = delete;
    WatchedRun& operator=(const WatchedRun&) = delete;

    void pairBegins(int32_t number, const QString& indexName);
    // checkedFrom: the bytes done from which on the file is read back and compared; -1 for none.
    void fileBegins(const QString& name, int64_t checkedFrom = -1);
    // The bytes of the file in hand done so far. False once the user has cancelled: the file takes
    // the cancel.
    bool report(int64_t done);
    void fileEnds();
    // A cancel that no file has taken.
    bool cancelPending() const { return cancelAsked_ && !cancelTaken_; }

    // The time at questions is no work, and a question is never covered: asked on the
    // user-interface thread just before and after each box.
    void asking();
    void answered();

    // On the user-interface thread: brings the window up once the run has worked long enough, and
    // up to date.
    void refresh();

private:
    Ms worked() const;
    // A box or a question of the run's is open.
    bool answering() const;
    ProgressFigures figures(Ms now) const;
    // A look at the run, soon, on the user-interface thread.
    void post(bool now = false);

    const Clock& clock_;
    const Timing timing_;
    const QString title_;
    const Ms started_;

    mutable std::mutex mutex_;  // what follows, up to the window
    RunMeter meter_;
    QString pairName_;
    QString fileName_;
    int64_t checkedFrom_ = -1;
    bool checking_ = false;
    Ms paused_{0};
    Ms askedAt_{0};
    int asks_ = 0;
    Ms lastPosted_{-1'000'000};

    std::atomic<bool> posted_ = false;
    std::atomic<bool> cancelAsked_ = false;
    std::atomic<bool> cancelTaken_ = false;
    std::atomic<bool> cancelEnded_ = false;  // a file took the cancel: the window's Cancel works again
    std::unique_ptr<ProgressDialog> window_;
    QObject context_;  // the thread that posts looks to the user-interface thread; goes first
};

}  // namespace zelvorn
