#pragma once
// A copy, move or delete run as one job: its file work on a thread of its own from its first file
// to its last, while the user-interface thread waits in one place and does, for the job, what
// touches a window: the status line, the controls it reads, message boxes and questions.

#include <functional>

namespace zelvorn {

// The user-interface thread as a job's work sees it.
class UserThread {
public:
    virtual ~UserThread() = default;
    // Runs call on the user-interface thread, after every call asked before it, and returns once it
    // has run; what it throws is thrown here. False, without running it, once the program is ending:
    // no window is shown any more, and the caller answers for the user as closing would.
    virtual bool call(const std::function<void()>& call) = 0;
    // Runs post on the user-interface thread after every call asked before it, without waiting for
    // it; every call asked after it waits for it. What it throws is thrown by the next call or post,
    // or at the job's end. Nothing once the program is ending.
    virtual void post(std::function<void()> post) = 0;
};

class RunJobs {
public:
    virtual ~RunJobs() = default;
    // Runs work to its end and returns once it has; what work throws is thrown again here, on the
    // caller's thread. A Failure when no thread could be had for it, and then work never ran.
    virtual void carry(const std::function<void(UserThread& ui)>& work) = 0;

    // Runs work on the caller's thread, and its calls at once: for runs that no window watches.
    static RunJobs& inPlace();
};

}  // namespace zelvorn
