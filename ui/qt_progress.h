#pragma once

#include "transfer/progress.h"

#include <chrono>

namespace zelvorn {

// Runs the work on a thread of its own while the caller waits in a local event loop, so the
// windows keep painting. Once the work has taken showAfter, a ProgressDialog comes up, modal for
// the whole program, and is brought up to date every refresh; it goes when run() returns.
// Until then the user's input waits, so nothing else starts while the file is being moved.
class QtProgress final : public Progress {
public:
    explicit QtProgress(std::chrono::milliseconds showAfter = std::chrono::milliseconds(500),
                        std::chrono::milliseconds refresh = std::chrono::milliseconds(100))
        : showAfter_(showAfter), refresh_(refresh) {}

    int run(const ProgressTask& task, const DataWork& work) override;

private:
    std::chrono::milliseconds showAfter_;
    std::chrono::milliseconds refresh_;
};

}  // namespace zelvorn
