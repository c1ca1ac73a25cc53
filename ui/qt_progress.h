#pragma once

#include "platform/clock.h"
#include "platform/progress.h"
#include "platform/run_job.h"
#include "platform/run_progress.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace zelvorn {

class WatchedRun;

// One progress window for a whole run, and the run's file work as one job. The job's work goes on
// a thread of its own from its first file to its last, while the user-interface thread waits for
// it in one event loop, so the windows keep painting, and runs what the work asks of it. Once the
// run has worked for showAfter (the time at questions left out), a ProgressDialog comes up, modal
// for the whole program, and stays until the run ends, behind the questions the run asks. Input
// aimed at any other window meanwhile goes nowhere.
//
// Cancel stops the data of the file in hand, which returns ECANCELED; pressed while no data
// moves, it stops the next file's, or the run at its next pair, whichever comes first. The program
// ending under a job is a cancel that no file can refuse, and the job is waited for before it goes.
class QtProgress : public Progress, public RunProgress, public RunJobs {
public:
    // The program's timing: the window after half a second of work, a look every tenth of a second.
    explicit QtProgress(const Clock& clock = steadyClock());
    explicit QtProgress(std::chrono::milliseconds showAfter,
                        std::chrono::milliseconds refresh = std::chrono::milliseconds(100),
                        const Clock& clock = steadyClock());
    ~QtProgress() override;

    void carry(const std::function<void(UserThread& ui)>& work) override;

    int run(const ProgressTask& task, const DataWork& work) override;

    void begin(Operation operation, int32_t count, std::vector<int64_t> pairBytes) override;
    void pair(int32_t number, const QString& indexName) override;
    void file(const QString& name) override;
    bool stopRequested() override;
    void asking() override;
    void answered() override;
    void end() override;

protected:
    // Starts the job's thread; a std::system_error when none can be had.
    virtual std::jthread startThread(std::function<void()> body);

private:
    void startRun(const QString& title, int32_t count, std::vector<int64_t> pairBytes);

    std::chrono::milliseconds showAfter_;
    std::chrono::milliseconds refresh_;
    const Clock& clock_;
    std::unique_ptr<WatchedRun> run_;
    int depth_ = 0;                     // runs begun and not yet ended; only the outermost counts
    std::atomic<bool> ending_ = false;  // the program ends under the job
};

}  // namespace zelvorn
