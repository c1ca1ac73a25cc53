/*
 * Gives a RunProgress whose every member does nothing, shared as one function-local static;
 * stopRequested always answers false, so a run given it never stops on request.
 */
#include "platform/run_progress.h"

namespace zelvorn {

namespace {

class NoRunProgress final : public RunProgress {
public:
    void begin(Operation, int32_t, std::vector<int64_t>) override {}
    void pair(int32_t, const QString&) override {}
    void file(const QString&) override {}
    bool stopRequested() override { return false; }
    void asking() override {}
    void answered() override {}
    void end() override {}
};

}  // namespace

RunProgress& RunProgress::none() {
    static NoRunProgress none;
    return none;
}

}  // namespace zelvorn
