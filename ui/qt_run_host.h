#pragma once
// The program's runs: each carried as one job with a host that takes what the run asks to the
// user-interface thread, and one progress window for the whole run.

#include "platform/steady_clock.h"
#include "transfer/message_box.h"
#include "transfer/questions.h"
#include "transfer/run_host.h"
#include "transfer/window_dialogs.h"

#include <chrono>
#include <functional>
#include <thread>

namespace zelvorn {

// A run's work goes on a thread of its own from its first file to its last, while the
// user-interface thread waits for it in one event loop, so the windows keep painting, and runs what
// the work asks of it: each box, question and read of the window as a call the work waits for, the
// status line posted ahead of them. Once the run has worked for showAfter (the time at questions
// left out), a ProgressDialog comes up, modal for the whole program, and stays until the run ends,
// behind the questions the run asks: the host knows when one is open. Input aimed at any other
// window meanwhile goes nowhere.
//
// Cancel stops the data of the file in hand, which returns ECANCELED; pressed while no data
// moves, it stops the next file's, or the run at its next pair, whichever comes first. The program
// ending under a run is a cancel that no file can refuse: nothing shows any more, each question is
// answered as closing its window would, and the work is waited for before the program goes.
class QtRunCarrier : public RunCarrier {
public:
    // boxes, questions, dialogs: shown on the user-interface thread. The program's timing: the
    // window after half a second of work, a look every tenth of a second.
    QtRunCarrier(MessageBoxService& boxes, Questions& questions, WindowDialogs& dialogs,
                 const Clock& clock = steadyClock());
    QtRunCarrier(MessageBoxService& boxes, Questions& questions, WindowDialogs& dialogs,
                 std::chrono::milliseconds showAfter,
                 std::chrono::milliseconds refresh = std::chrono::milliseconds(100),
                 const Clock& clock = steadyClock());

    void carry(const RunPlan& plan, const std::function<void(RunHost& host)>& work) override;

protected:
    // Starts the job's thread; a std::system_error when none can be had.
    virtual std::jthread startThread(std::function<void()> body);

private:
    MessageBoxService& boxes_;
    Questions& questions_;
    WindowDialogs& dialogs_;
    std::chrono::milliseconds showAfter_;
    std::chrono::milliseconds refresh_;
    const Clock& clock_;
};

}  // namespace zelvorn
