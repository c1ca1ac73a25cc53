#pragma once
// The copy or move of the selected movie pairs, one pair after another. The index file is the
// pair's key (the lists and the device start from it), so at the destination it appears last and
// at the source it goes first: the user is asked about the index file first and its data is
// staged first, but it takes its name only once the movie file is whole and durable under its
// own, and a move removes its source only after that. A crash at any instant leaves at worst a
// movie file without its index, never an index without its movie.

#include "transfer/file_operation.h"
#include "transfer/run_progress.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

// What a run reads from the window and tells it as it goes.
class PairTransferWindow {
public:
    virtual ~PairTransferWindow() = default;
    // Whether the destination's base-directory button is on: asked afresh for every pair.
    virtual bool destinationIsCardFolders() = 0;
    // The status line for the pair the run has reached.
    virtual void showStatus(uint8_t kind, int16_t count, int32_t total) = 0;
    // The size of a file; 0 when it has none (the window may tell the user).
    virtual int64_t fileSize(const QString& path) = 0;
};

struct ListRow {
    QString name;
    bool selected = false;
};

struct PairTransferInput {
    uint8_t kind = 0;  // TransferKind::Move or Copy
    QString sourceDrive;
    QString sourceFolder;
    QString destinationDrive;
    QString destinationFolder;
    std::vector<ListRow> rows;  // the list's rows in display order, read once
    int32_t selectedCount = 0;  // the total the status line counts against
};

// How a run ended.
namespace PairRunResult {
inline constexpr int16_t Done = 0;
inline constexpr int16_t Stopped = -1;  // the user answered No, or a failure was trapped
inline constexpr int16_t Cancelled = 1223;
}  // namespace PairRunResult

class PairTransferRun {
public:
    PairTransferRun(const FileOperationServices& services, PairTransferWindow& window,
                    RunProgress& progress = RunProgress::none())
        : services_(services), window_(window), engine_(services), progress_(progress) {}

    // Runs through every row. A failure thrown by a step ends the run and goes to the caller.
    int16_t run(const PairTransferInput& input);

private:
    enum class PairOutcome { Next, Cancelled, Stop };
    PairOutcome transferPair(const PairTransferInput& input, const QString& name);
    int32_t commitPair(StagedFile& index, StagedFile& movie);

    const FileOperationServices services_;
    PairTransferWindow& window_;
    FileOperation engine_;
    RunProgress& progress_;
};

}  // namespace zelvorn
