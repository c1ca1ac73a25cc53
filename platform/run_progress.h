#pragma once
// The progress of a whole copy, move or delete run, as the run tells it: which pair it has reached
// and when it ends. The bytes of the files whose data moves arrive in between through Progress;
// a pair that the run reaches has passed every pair before it with all their bytes, whether they
// moved, went by a rename or were skipped, so the progress reaches the end with the run.

#include "platform/operation.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

class RunProgress {
public:
    virtual ~RunProgress() = default;

    // A run begins: its operation, the count its pairs are numbered against (the status line's),
    // and the bytes of each pair in the order the run reaches them; none for a run that counts
    // pairs only.
    virtual void begin(Operation operation, int32_t count, std::vector<int64_t> pairBytes) = 0;
    // The run has reached pair number (from 1), named by its index file.
    virtual void pair(int32_t number, const QString& indexName) = 0;
    // A file is in hand whose data does not move through Progress, such as one being deleted.
    virtual void file(const QString& name) = 0;
    // The user asked the run to stop while no file's data was moving to take the cancel: the run
    // stops before its next pair.
    virtual bool stopRequested() = 0;
    // The user is being asked something: until answered(), the run does no work.
    virtual void asking() = 0;
    virtual void answered() = 0;
    virtual void end() = 0;

    // A progress that shows nothing, for runs that nobody watches.
    static RunProgress& none();
};

// One run from begin to end, whichever way the run is left.
class RunScope {
public:
    RunScope(RunProgress& progress, Operation operation, int32_t count, std::vector<int64_t> pairBytes)
        : progress_(progress) {
        progress_.begin(operation, count, std::move(pairBytes));
    }
    ~RunScope() { progress_.end(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    RunProgress& progress_;
};

}  // namespace zelvorn
