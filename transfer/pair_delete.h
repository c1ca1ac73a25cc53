#pragma once
// The delete of the selected movie pairs: a question for each pair until the user answers yes to
// all or cancels, then the index file and, once it is gone, the movie file.

#include "platform/param_file.h"
#include "platform/questions.h"
#include "transfer/pair_transfer.h"
#include "transfer/run_progress.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

// What a delete run reads from the window and tells it as it goes.
class PairDeleteWindow {
public:
    virtual ~PairDeleteWindow() = default;
    virtual void showStatus(uint8_t kind, int16_t count, int32_t total) = 0;
    // The size of a file; 0 when it has none (the window may tell the user).
    virtual int64_t fileSize(const QString& path) = 0;
    // Deletes one file; 0 only when it is gone.
    virtual int32_t deleteFile(const QString& path) = 0;
    // The user would not have the files deleted for good where the trash cannot take them.
    virtual bool permanentDeleteRefused() = 0;
};

struct PairDeleteInput {
    QString drive;
    QString folder;
    std::vector<ListRow> rows;  // the list's rows in display order
    int32_t selectedCount = 0;
};

class PairDeleteRun {
public:
    PairDeleteRun(Questions& questions, ParamFile& param, PairDeleteWindow& window,
                  RunProgress& progress = RunProgress::none())
        : questions_(questions), param_(param), window_(window), progress_(progress) {}

    // Runs through every row. A failure thrown by a step ends the run and goes to the caller,
    // which clears the question's text and answer.
    void run(const PairDeleteInput& input);

private:
    Questions& questions_;
    ParamFile& param_;
    PairDeleteWindow& window_;
    RunProgress& progress_;
};

}  // namespace zelvorn
