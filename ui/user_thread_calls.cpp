#include "ui/user_thread_calls.h"

#include <utility>

namespace zelvorn {

bool UserThreadCalls::call(const std::function<void()>& call) {
    Pending pending{.call = &call, .done = false, .failure = nullptr};
    std::unique_lock lock(mutex_);
    if (ended_) return false;
    pending_ = &pending;
    lock.unlock();
    QMetaObject::invokeMethod(
        &context_, [this] { runPending(); }, Qt::QueuedConnection);
    lock.lock();
    done_.wait(lock, [&] { return pending.done || ended_; });
    pending_ = nullptr;
    if (!pending.done) return false;
    // Posted before this call, so it ran before it: its failure comes first.
    if (const std::exception_ptr posted = std::exchange(postedFailure_, nullptr)) std::rethrow_exception(posted);
    if (pending.failure) std::rethrow_exception(pending.failure);
    return true;
}

void UserThreadCalls::post(std::function<void()> post) {
    // What an earlier post threw stops the work here, before it goes on any further.
    rethrowPosted();
    {
        const std::lock_guard lock(mutex_);
        if (ended_) return;
    }
    // Queued to the same object as the calls, so it runs in the order it was asked.
    QMetaObject::invokeMethod(
        &context_,
        [this, post = std::move(post)] {
            {
                const std::lock_guard lock(mutex_);
                if (ended_) return;
            }
            try {
                post();
            } catch (...) {
                const std::lock_guard lock(mutex_);
                if (!postedFailure_) postedFailure_ = std::current_exception();
            }
        },
        Qt::QueuedConnection);
}

void UserThreadCalls::rethrowPosted() {
    std::exception_ptr posted;
    {
        const std::lock_guard lock(mutex_);
        posted = std::exchange(postedFailure_, nullptr);
    }
    if (posted) std::rethrow_exception(posted);
}

void UserThreadCalls::runPending() {
    Pending* pending = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (ended_ || !pending_ || pending_->done) return;
        pending = pending_;
    }
    // Outside the lock: the call may open a box and wait for the user, and the program may end
    // under it; the call then still returns, and only after that is end() called.
    try {
        (*pending->call)();
    } catch (...) {
        pending->failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        pending->done = true;
    }
    done_.notify_all();
}

void UserThreadCalls::end() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    done_.notify_all();
}

}  // namespace zelvorn
