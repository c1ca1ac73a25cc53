#pragma once
// The copy or move of the selected movie pairs, one pair after another. The index file is the
// pair's key (the lists and the device start from it), so at the destination it appears last and
// at the source it goes first: the user is asked about the index file first and its data is
// staged first, but it takes its name only once the movie file is whole and durable under its
// own, and a move removes its source only after that. A crash at any instant leaves at worst a
// movie file without its index, never an index without its movie.

#include "movies/movie_pairs.h"
#include "movies/sizes.h"
#include "platform/operation.h"
#include "transfer/file_operation.h"
#include "transfer/run_host.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

struct PairTransferInput {
    Operation operation = Operation::Copy;  // Move or Copy
    QString sourceDrive;
    QString sourceFolder;
    QString destinationDrive;
    QString destinationFolder;
    std::vector<ListRow> rows;  // the selected rows in display order, read once
    int32_t selectedCount = 0;  // the total the status line counts against
    bool mqvGuard = false;      // MQV無しガード: a pair's missing movie file is told
};

// The four paths of a pair: its index and movie files at the source and at the destination, where
// the card's two folders take the halves apart when cardFolders.
struct PairPaths {
    QString sourceIndex, sourceMovie, destinationIndex, destinationMovie;
};
PairPaths pairPaths(const PairTransferInput& input, const QString& indexName, bool cardFolders);

// Each selected pair's bytes as the run's progress counts them, in the order the run reaches
// them, from the sizes its selection was totalled with (one a selected pair): the bytes that
// move, once more where they are read back.
std::vector<int64_t> runBytesOf(const DriveTable& drives, FileSystem& files, ReadBack readBack,
                                const PairTransferInput& input, const std::vector<PairSizes>& sizes, bool cardFolders);

// How a run ended.
enum class PairRunResult : int16_t {
    Done = 0,
    Stopped = -1,  // the user answered No, or a failure was trapped
    Cancelled = 1223,
};

class PairTransferRun {
public:
    // host: the run's own, for its questions, its messages, the error reporter and its progress.
    PairTransferRun(const FileOperationServices& services, RunHost& host)
        : services_(services), host_(host), engine_(services) {}

    // Runs through every row. A failure thrown by a step ends the run and goes to the caller.
    PairRunResult run(const PairTransferInput& input);

    // Where each file of each pair the run handled ended up, in the order of the pairs.
    const std::vector<Outcome>& outcomes() const { return outcomes_; }

private:
    enum class PairOutcome { Next, Cancelled, Stop };
    PairOutcome transferPair(const PairTransferInput& input, const QString& name);
    // The pair's four files, resolved once for every step.
    struct PairFiles {
        FilePath sourceIndex, sourceMovie, destinationIndex, destinationMovie;
    };
    Result stage(Operation operation, const FilePath& from, const FilePath& to, StagedFile& staged,
                 SourceName sourceName);
    Outcome outcomeOf(const PairFiles& files, const StagedFile& index, const StagedFile& movie);
    // The failure lies with a drive that will refuse every pair after it: a destination that is
    // read-only, failing or full, or a write-protected source that a move can never remove from.
    static bool driveRefuses(const Outcome& outcome);

    const FileOperationServices services_;
    RunHost& host_;
    FileOperation engine_;
    std::vector<Outcome> outcomes_;
};

}  // namespace zelvorn
