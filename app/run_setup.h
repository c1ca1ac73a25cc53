#pragma once
// The set-up that a copy, a move and a delete share: the run marked, so that mount changes wait
// for its end and nothing else of the window acts, and its work carried as one job whose host
// shows the run on the window's status line.

#include "app/navigation.h"
#include "platform/operation.h"
#include "transfer/file_operation.h"
#include "transfer/run_host.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvorn {

class RunSetup : public Navigation {
public:
    // The work carried as one job with its host, over the engine's services that reach the user
    // through that host.
    using RunWork = std::function<void(const FileOperationServices& engine, RunHost& host)>;
    void carryRun(Operation operation, int32_t count, std::vector<int64_t> pairBytes, bool cardFolders,
                  const RunWork& work);

protected:
    using Navigation::Navigation;
};

}  // namespace zelvorn
