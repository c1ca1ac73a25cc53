#include "ui/watched_run.h"

#include "ui/texts.h"

namespace zelvorn {

WatchedRun::WatchedRun(const Clock& clock, Timing timing, const QString& title, int32_t count,
                       std::vector<int64_t> pairBytes)
    : clock_(clock), timing_(timing), title_(title), started_(clock.now()), meter_(count, std::move(pairBytes)) {}

WatchedRun::~WatchedRun() = default;

void WatchedRun::pairBegins(int32_t number, const QString& indexName) {
    {
        const std::lock_guard lock(mutex_);
        meter_.pairBegins(number);
        pairName_ = indexName;
        fileName_ = indexName;  // a pair begins with its index file
    }
    post();
}

void WatchedRun::fileBegins(const QString& name, int64_t checkedFrom) {
    {
        const std::lock_guard lock(mutex_);
        fileName_ = name;
        checkedFrom_ = checkedFrom;
        checking_ = false;
    }
    post();
}

bool WatchedRun::report(int64_t done) {
    {
        const Ms now = worked();
        const std::lock_guard lock(mutex_);
        meter_.fileData(done, now);
        checking_ = checkedFrom_ >= 0 && done > checkedFrom_;
    }
    post();
    if (!cancelAsked_) return true;
    cancelTaken_ = true;
    return false;
}

void WatchedRun::fileEnds() {
    {
        const std::lock_guard lock(mutex_);
        meter_.fileEnds();
        checking_ = false;
    }
    // A file that took the cancel has ended; if the run goes on, so may the user's next cancel.
    if (cancelTaken_) {
        cancelAsked_ = false;
        cancelTaken_ = false;
        cancelEnded_ = true;
        post(true);
    } else {
        post();
    }
}

// A look wakes the user-interface thread, which shares the machine with the work: one a refresh
// at most, and one as the window is due to come up; the window's timer catches up in between.
// now: at once, as when Cancel works again.
void WatchedRun::post(bool now) {
    if (!now) {
        const Ms at = worked();
        const std::lock_guard lock(mutex_);
        const bool windowDue = lastPosted_ < timing_.showAfter && at >= timing_.showAfter;
        if (at - lastPosted_ < timing_.refresh && !windowDue) return;
        lastPosted_ = at;
    }
    if (posted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            posted_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}

// On the user-interface thread, before the box shows: a window whose time has come comes up now,
// so that the box comes over it; while the box is open, no window comes up to cover it.
void WatchedRun::asking() {
    refresh();
    const std::lock_guard lock(mutex_);
    if (asks_++ == 0) askedAt_ = clock_.now();
}

bool WatchedRun::answering() const {
    const std::lock_guard lock(mutex_);
    return asks_ > 0;
}

void WatchedRun::answered() {
    const std::lock_guard lock(mutex_);
    if (asks_ == 0) return;
    if (--asks_ == 0) paused_ += clock_.now() - askedAt_;
}

WatchedRun::Ms WatchedRun::worked() const {
    const Ms now = clock_.now();
    const std::lock_guard lock(mutex_);
    return (asks_ > 0 ? askedAt_ : now) - started_ - paused_;
}

ProgressFigures WatchedRun::figures(Ms now) const {
    const std::lock_guard lock(mutex_);
    ProgressFigures f;
    if (meter_.count() > 0 && !pairName_.isEmpty())
        f.pair = pairName_ + QStringLiteral(" ( %1 / %2 )").arg(meter_.pairNumber()).arg(meter_.count());
    f.fileName = checking_ ? view_texts::readingBack(fileName_) : fileName_;
    f.countsBytes = meter_.countsBytes();
    f.doneBytes = meter_.doneBytes();
    f.totalBytes = meter_.totalBytes();
    f.bytesPerSecond = meter_.bytesPerSecond(now);
    f.timeLeft = meter_.timeLeft(now);
    f.fraction = meter_.countsBytes() && meter_.totalBytes() == 0 ? -1 : meter_.fraction();
    return f;
}

void WatchedRun::refresh() {
    const Ms now = worked();
    if (!window_ && (now < timing_.showAfter || answering())) return;
    const bool cameUp = !window_;
    if (cameUp) {
        window_ = std::make_unique<ProgressDialog>(title_);
        QObject::connect(window_.get(), &ProgressDialog::cancelRequested, &context_, [this] {
            // Behind an open question only a screen reader's press reaches the window: the
            // question's own キャンセル is the way to stop there.
            if (answering()) {
                window_->offerCancel();
                return;
            }
            cancelAsked_ = true;
        });
    }
    if (cancelEnded_.exchange(false)) window_->offerCancel();
    window_->showFigures(figures(now));
    if (cameUp) window_->show();
}

}  // namespace zelvorn
