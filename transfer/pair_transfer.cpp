#include "transfer/pair_transfer.h"

#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "texts/app_info.h"
#include "texts/texts.h"
#include "transfer/file_routines.h"
#include "transfer/file_size.h"
#include "transfer/outcome_text.h"

#include <optional>
#include <utility>

namespace zelvorn {

PairPaths pairPaths(const PairTransferInput& input, const QString& indexName, bool cardFolders) {
    const QString movieName = Mqv_Name_Func(indexName);
    return {Side_File_Path(input.sourceDrive, input.sourceFolder, indexName),
            Mqv_Path_Func(input.sourceDrive, input.sourceFolder, movieName),
            Side_File_Path(input.destinationDrive, cardFolders ? Base_Movie_Dir : input.destinationFolder, indexName),
            Side_File_Path(input.destinationDrive, cardFolders ? Movie_Data_Dir : input.destinationFolder, movieName)};
}

std::vector<int64_t> runBytesOf(const DriveTable& drives, FileSystem& files, ReadBack setting,
                                const PairTransferInput& input, const std::vector<PairSizes>& sizes, bool cardFolders) {
    const bool moving = input.operation == Operation::Move;
    // Every pair goes between the same folders: whether each half is read back is asked once.
    std::optional<std::pair<bool, bool>> readBack;
    std::vector<int64_t> pairs;
    auto size = sizes.begin();
    for (const ListRow& row : input.rows) {
        if (!isSelectedPair(row) || size == sizes.end()) continue;
        const PairPaths paths = pairPaths(input, row.name, cardFolders);
        if (!readBack)
            readBack = {readsBackCopy(drives, files, setting, moving, paths.sourceIndex, paths.destinationIndex),
                        readsBackCopy(drives, files, setting, moving, paths.sourceMovie, paths.destinationMovie)};
        pairs.push_back(runBytes(size->index, readBack->first) + runBytes(size->movie, readBack->second));
        ++size;
    }
    return pairs;
}

PairRunResult PairTransferRun::run(const PairTransferInput& input) {
    int16_t count = 0;
    for (const ListRow& row : input.rows) {
        if (!isSelectedPair(row)) continue;
        // A Cancel that no file's data was moving to take ends the run before the next pair.
        if (host_.stopRequested()) {
            host_.show(cancelledText(), App::Title, MessageButtons::Ok);
            return PairRunResult::Cancelled;
        }
        ++count;
        host_.showStatus(input.operation, count, input.selectedCount);
        host_.pair(count, row.name);
        switch (transferPair(input, row.name)) {
        case PairOutcome::Next:
            break;
        case PairOutcome::Cancelled:
            return PairRunResult::Cancelled;
        case PairOutcome::Stop:
            host_.showEnded(count, input.selectedCount);
            return PairRunResult::Stopped;
        }
    }
    host_.showEnded(count, input.selectedCount);
    return PairRunResult::Done;
}

PairTransferRun::PairOutcome PairTransferRun::transferPair(const PairTransferInput& input, const QString& name) {
    const PairPaths paths = pairPaths(input, name, host_.destinationIsCardFolders());
    const PairFiles files{engine_.path(paths.sourceIndex), engine_.path(paths.sourceMovie),
                          engine_.path(paths.destinationIndex), engine_.path(paths.destinationMovie)};
    // What a crash left in the destination's folders goes before the run writes there, and before
    // a pair that a crash split is passed over: its older index file may wait there, hidden.
    engine_.clearLeftovers(files.destinationIndex);
    engine_.clearLeftovers(files.destinationMovie);

    // A pair without movie bytes is no movie: nothing of it moves. A card pulled out has no
    // sizes either: the pair goes on to fail, and the user hears why.
    const int64_t movieSize =
        guardedFileSize(services_.drives, services_.files, host_, input.mqvGuard, files.sourceMovie);
    if (movieSize <= 0 && engine_.ready(files.sourceMovie)) return PairOutcome::Next;

    // A movie file that the destination could never hold fails before the pair's first question.
    Result result = engine_.fits(input.operation, movieSize, files.destinationMovie);
    StagedFile index;
    StagedFile movie;
    bool indexFailed = false;
    if (result.ok()) {
        result = stage(input.operation, files.sourceIndex, files.destinationIndex, index, SourceName::GoesAtCommit);
        indexFailed = !result.ok();
        if (result.ok())
            result =
                stage(input.operation, files.sourceMovie, files.destinationMovie, movie, SourceName::KeptUntilFinish);
        if (result.ok()) result = engine_.commitPair(index, movie);
    }
    const Outcome& outcome = outcomes_.emplace_back(outcomeOf(files, index, movie));
    if (const QString text = transferText(input.operation, outcome); !text.isEmpty())
        host_.show(text, App::Title, MessageButtons::Ok);
    if (result.ok() && !outcome.failure) return PairOutcome::Next;
    // An index file that fails or is cancelled skips the pair, and the run goes on; a drive that
    // is gone, or that refuses to be written, fails every pair after it, so the user may stop there.
    if (indexFailed && result != Cause::NotReady && !driveRefuses(outcome)) return PairOutcome::Next;
    // A movie file's cancel ends the run; whatever was staged of the pair has gone with it.
    if (result == Cause::Cancelled) {
        host_.show(cancelledText(), App::Title, MessageButtons::Ok);
        return PairOutcome::Cancelled;
    }
    const MessageAnswer answer = host_.show(goOnQuestion(), App::Title, MessageButtons::YesNo);
    return answer == MessageAnswer::Yes ? PairOutcome::Next : PairOutcome::Stop;
}

bool PairTransferRun::driveRefuses(const Outcome& outcome) {
    if (!outcome.failure) return false;
    const Cause cause = outcome.failure->cause;
    // Only a write meets a write-protected drive: a move's source that cannot be removed, or a
    // destination.
    if (cause == Cause::ReadOnly) return true;
    // A source that cannot be read fails its own pair only.
    const bool drives = cause == Cause::DeviceError || cause == Cause::NoRoom;
    return drives && outcome.failure->file != outcome.find(Role::SourceIndex)->file;
}

// The record names each file as the engine's failures do, so that the two compare.
Outcome PairTransferRun::outcomeOf(const PairFiles& files, const StagedFile& index, const StagedFile& movie) {
    return {{FileOperation::sourceOf(index, Role::SourceIndex, files.sourceIndex),
             FileOperation::sourceOf(movie, Role::SourceMovie, files.sourceMovie),
             FileOperation::destinationOf(index, Role::DestinationIndex, files.destinationIndex),
             FileOperation::destinationOf(movie, Role::DestinationMovie, files.destinationMovie)},
            engine_.takeFailure()};
}

Result PairTransferRun::stage(Operation operation, const FilePath& from, const FilePath& to, StagedFile& staged,
                              SourceName sourceName) {
    return stageFile(engine_, host_, operation, from, to, staged, sourceName);
}

}  // namespace zelvorn
