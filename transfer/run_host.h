#pragma once
// A copy, move or delete run reaches the outside through one door, its host: the user's answers,
// its messages, the window's status line and card-folders button, the progress of its pairs,
// files and bytes, and whether the user asked it to stop. The file engine sees the same host as
// its questions and its data's progress. In the program the run works on a thread of its own and
// the host takes each of these to the user-interface thread, in the run's order.

#include "platform/operation.h"
#include "transfer/message_box.h"
#include "transfer/param_file.h"
#include "transfer/questions.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelvorn {

struct ProgressTask {
    QString operation;  // what the window's title says is going on, such as "ファイルのコピー"
    QString fileName;   // the file being moved, as the user knows it
    int64_t totalBytes = 0;
    // From this many bytes done on, the file is being checked: read back and compared.
    int64_t checkedFrom = -1;
};

// Told the bytes done so far; answers false once the user has cancelled. Safe from any thread.
using ProgressReport = std::function<bool(int64_t doneBytes)>;

// The data phase: moves the bytes, reporting as it goes, and returns 0 or an errno (ECANCELED
// after the report said stop). It touches nothing but its own files, so it may run on any thread.
using DataWork = std::function<int(const ProgressReport& report)>;

// One file's data as the engine hands it over.
class Progress {
public:
    virtual ~Progress() = default;
    // Runs work to its end and returns what it returned.
    virtual int run(const ProgressTask& task, const DataWork& work) = 0;
};

// A question (Questions::ask) or a message (MessageBoxService::show) waits for the user's answer,
// and the time it takes is no work of the run's. Once the program is ending nothing shows: a
// message is dropped and a question answered as closing its window would.
class RunHost : public MessageBoxService, public Questions, public Progress {
public:
    // The delete question, shown from and answered into the window's parameter file.
    virtual void dialog_ques(ParamFile& param) = 0;

    // The status line for the pair the run has reached, and for the run's end.
    virtual void showStatus(Operation operation, int16_t count, int32_t total) = 0;
    virtual void showEnded(int16_t count, int32_t total) = 0;
    // Whether the destination's card-folders button is on.
    virtual bool destinationIsCardFolders() = 0;

    // The run has reached pair number (from 1), named by its index file. The pairs before it are
    // passed with all their bytes, whether they moved, went by a rename or were skipped.
    virtual void pair(int32_t number, const QString& indexName) = 0;
    // A file is in hand whose data does not move through run(), such as one being deleted.
    virtual void file(const QString& name) = 0;
    // The user asked the run to stop while no file's data was moving to take the cancel: the run
    // stops before its next pair.
    virtual bool stopRequested() = 0;
};

// What the window shows of a run on its status line; called on the user-interface thread.
struct StatusLine {
    std::function<void(Operation operation, int16_t count, int32_t total)> pairReached;
    std::function<void(int16_t count, int32_t total)> ended;
};

// A run as the window hands it over, read before it starts: nothing of the window acts while a run
// works, so it holds to the end.
struct RunPlan {
    Operation operation = Operation::Copy;
    int32_t count = 0;               // what the pairs are numbered against
    std::vector<int64_t> pairBytes;  // each pair's bytes in the order the run reaches them; none to count pairs only
    bool cardFolders = false;        // the destination's card-folders button
    StatusLine status;
};

// Where runs are carried.
class RunCarrier {
public:
    virtual ~RunCarrier() = default;
    // Runs work with a host of its own to its end and returns once it has; what work throws is
    // thrown again here, on the caller's thread. A Failure when no thread could be had for it, and
    // then work never ran.
    virtual void carry(const RunPlan& plan, const std::function<void(RunHost& host)>& work) = 0;
};

}  // namespace zelvorn
