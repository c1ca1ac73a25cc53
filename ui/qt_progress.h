#pragma once

#include "platform/clock.h"
#include "platform/progress.h"
#include "platform/run_progress.h"

#include <chrono>
#include <memory>

namespace zelvorn {

class WatchedRun;

// One progress window for a whole run, and the data of each of its files moved off the
// user-interface thread. While a file's data moves, on a thread of its own, the caller waits in a
// local event loop, so the windows keep painting. Once the run has worked for showAfter (the time
// at questions left out), a ProgressDialog comes up, modal for the whole program, and stays until
// the run ends, behind the questions the run asks. Until then the user's input waits, so nothing
// else starts while a run goes on.
//
// Cancel stops the data of the file in hand, which returns ECANCELED; pressed while no data
// moves, it stops the next file's, or the run at its next pair, whichever comes first.
class QtProgress final : public Progress, public RunProgress {
public:
    // The program's timing: the window after half a second of work, a look every tenth of a second.
    explicit QtProgress(const Clock& clock = steadyClock());
    explicit QtProgress(std::chrono::milliseconds showAfter,
                        std::chrono::milliseconds refresh = std::chrono::milliseconds(100),
                        const Clock& clock = steadyClock());
    ~QtProgress() override;

    int run(const ProgressTask& task, const DataWork& work) override;

    void begin(Operation operation, int32_t count, std::vector<int64_t> pairBytes) override;
    void pair(int32_t number, const QString& indexName) override;
    void file(const QString& name) override;
    bool stopRequested() override;
    void asking() override;
    void answered() override;
    void end() override;

private:
    void startRun(const QString& title, int32_t count, std::vector<int64_t> pairBytes);
    int moveData(const ProgressTask& task, const DataWork& work);

    std::chrono::milliseconds showAfter_;
    std::chrono::milliseconds refresh_;
    const Clock& clock_;
    std::unique_ptr<WatchedRun> run_;
    int depth_ = 0;  // runs begun and not yet ended; only the outermost counts
};

}  // namespace zelvorn
