#pragma once
// The calls a job's worker makes on the user-interface thread, one at a time: the worker waits for
// each while the user-interface thread, waiting for the job in its event loop, runs it.

#include <QObject>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace zelvorn {

class UserThreadCalls final {
public:
    // Made on the user-interface thread, which runs the calls.
    UserThreadCalls() = default;
    UserThreadCalls(const UserThreadCalls&) = delete;
    UserThreadCalls& operator=(const UserThreadCalls&) = delete;

    // Runs call on the user-interface thread, after every call asked before it, and returns once it
    // has run; what it throws is thrown here. False, without running it, once the program is ending.
    bool call(const std::function<void()>& call);
    // Runs post on the user-interface thread after every call asked before it, without waiting for
    // it; every call asked after it waits for it. What it throws is thrown by the next call or post,
    // or by rethrowPosted(). Nothing once the program is ending.
    void post(std::function<void()> post);
    // The program is ending and the user-interface thread runs no more calls: the call waiting, and
    // every call after it, returns false.
    void end();
    // Throws what a posted call threw that no later call has thrown yet.
    void rethrowPosted();

private:
    struct Pending {
        const std::function<void()>* call;
        bool done = false;
        std::exception_ptr failure;
    };
    void runPending();

    std::mutex mutex_;
    std::condition_variable done_;
    Pending* pending_ = nullptr;
    bool ended_ = false;
    std::exception_ptr postedFailure_;
    QObject context_;  // the user-interface thread's; its calls go with it
};

}  // namespace zelvorn
