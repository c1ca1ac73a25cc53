#pragma once
// A progress that a test scripts: each expected run with its file name, the bytes it must move,
// and where the user presses Cancel. The work runs on the caller's thread. Any other run, and
// any expected one that never came, fails the test.

#include "tests/support/print_qstring.h"
#include "transfer/run_host.h"

#include <deque>
#include <optional>

namespace zelvorn::testing {

class ScriptedProgress final : public Progress {
public:
    ~ScriptedProgress() override;

    // cancelAt: the user cancels once this many bytes are done (0: before the first byte).
    ScriptedProgress& expect(const QString& fileName, int64_t totalBytes, std::optional<int64_t> cancelAt = {});
    int run(const ProgressTask& task, const DataWork& work) override;

    void verify();
    // The last bytes-done figure the work reported.
    int64_t lastReported() const { return lastReported_; }

private:
    struct Expected {
        QString fileName;
        int64_t totalBytes;
        std::optional<int64_t> cancelAt;
    };
    std::deque<Expected> expected_;
    int64_t lastReported_ = -1;
};

}  // namespace zelvorn::testing
