#include "transfer/pair_transfer.h"

#include "movies/movie_pairs.h"
#include "platform/app_info.h"
#include "transfer/kinds.h"

namespace zelvorn {

namespace {

const QString Cancel_Text = QStringLiteral("ユーザーによるキャンセルのため処理を中断します。");
const QString Continue_Question = QStringLiteral("引き続き処理を行いますか");

// A path as the user reads it: one separator where the list's root paths have two.
QString shown(const QString& drivePath) {
    const auto parsed = DrivePath::parse(drivePath);
    return parsed ? parsed->text() : drivePath;
}

}  // namespace

int16_t PairTransferRun::run(const PairTransferInput& input) {
    int16_t count = 0;
    for (const ListRow& row : input.rows) {
        if (!row.selected) continue;
        if (File_Type_Func(row.name) != FileKind::Index) continue;
        ++count;
        window_.showStatus(input.kind, count, input.selectedCount);
        switch (transferPair(input, row.name)) {
        case PairOutcome::Next:
            break;
        case PairOutcome::Cancelled:
            return PairRunResult::Cancelled;
        case PairOutcome::Stop:
            window_.showStatus(TransferKind::Ended, count, input.selectedCount);
            return PairRunResult::Stopped;
        }
    }
    window_.showStatus(TransferKind::Ended, count, input.selectedCount);
    return PairRunResult::Done;
}

PairTransferRun::PairOutcome PairTransferRun::transferPair(const PairTransferInput& input, const QString& name) {
    const Operation operation = input.kind == TransferKind::Move ? Operation::Move : Operation::Copy;
    const QString movieName = Mqv_Name_Func(name);
    const QString sourceIndex = Side_File_Path(input.sourceDrive, input.sourceFolder, name);
    const QString sourceMovie = Mqv_Path_Func(input.sourceDrive, input.sourceFolder, movieName);
    const bool cardFolders = window_.destinationIsCardFolders();
    const QString destinationIndex =
        Side_File_Path(input.destinationDrive, cardFolders ? Base_Movie_Dir : input.destinationFolder, name);
    const QString destinationMovie =
        Side_File_Path(input.destinationDrive, cardFolders ? Movie_Data_Dir : input.destinationFolder, movieName);

    // A pair without movie bytes is no movie: nothing of it moves.
    if (window_.fileSize(sourceMovie) <= 0) return PairOutcome::Next;

    // An index file that this pair replaces waits aside until the movie file has arrived.
    ReplacedFile replacedIndex;
    if (engine_.transfer(operation, sourceIndex, destinationIndex, &replacedIndex) != OperationResult::Done)
        return PairOutcome::Next;
    const int32_t movie = engine_.transfer(operation, sourceMovie, destinationMovie);
    if (movie == OperationResult::Done) {
        engine_.drop(replacedIndex);
        return PairOutcome::Next;
    }
    // A cancel, like a failure, takes the index file back: a pair never stays half at the destination.
    takeBackIndex(input, sourceIndex, destinationIndex, replacedIndex);
    if (movie == OperationResult::Cancelled) {
        services_.messages.show(Cancel_Text, App::Title, MessageButtons::Ok);
        return PairOutcome::Cancelled;
    }
    const MessageAnswer answer = services_.messages.show(Continue_Question, App::Title, MessageButtons::YesNo);
    return answer == MessageAnswer::Yes ? PairOutcome::Next : PairOutcome::Stop;
}

// The destination as it was before the pair: the index file goes back to the source (a move) or
// away (a copy), and an index file it had replaced returns. When a move cannot take it back, it
// stays at the destination, the only copy there is, and the user is told where it is.
void PairTransferRun::takeBackIndex(const PairTransferInput& input, const QString& sourceIndex,
                                    const QString& destinationIndex, ReplacedFile& replaced) {
    if (input.kind == TransferKind::Move) {
        if (engine_.transfer(Operation::Move, destinationIndex, sourceIndex) != OperationResult::Done) {
            services_.messages.show(
                QStringLiteral("索引ファイルを元に戻せなかったため、転送先に残しました: ") + shown(destinationIndex),
                App::Title, MessageButtons::Ok);
            return;
        }
    } else if (engine_.discard(destinationIndex) != OperationResult::Done) {
        return;
    }
    engine_.restore(replaced);
}

}  // namespace zelvorn
