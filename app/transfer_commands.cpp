// The copy and move commands: the checks before a run, and the run over the selected pairs.

#include "app/file_module.h"
#include "app/messages.h"
#include "app/tool_win.h"
#include "app/window_routines.h"
#include "movies/movie_pairs.h"
#include "platform/host_files.h"
#include "platform/operation.h"
#include "transfer/pair_transfer.h"

#include <QFile>
#include <optional>
#include <utility>

namespace zelvorn {

namespace {

// Each pair's bytes as the run's progress counts them, in the order the run reaches the pairs: the
// bytes that move, once more where they are read back; quietly, as the user has heard of a missing
// file already.
std::vector<int64_t> pairBytes(const Services& services, const PairTransferInput& input, bool cardFolders) {
    const auto size = [&](const QString& path) -> int64_t {
        try {
            return requireFileSize(services.drives, path);
        } catch (...) {
            return 0;
        }
    };
    const bool moving = input.operation == Operation::Move;
    // Every pair goes between the same folders: whether each half is read back is asked once.
    std::optional<std::pair<bool, bool>> readBack;
    std::vector<int64_t> pairs;
    for (const ListRow& row : input.rows) {
        if (!isSelectedPair(row)) continue;
        const PairPaths paths = pairPaths(input, row.name, cardFolders);
        if (!readBack)
            readBack = {readsBackCopy(services.drives, services.files, services.readBack, moving, paths.sourceIndex,
                                      paths.destinationIndex),
                        readsBackCopy(services.drives, services.files, services.readBack, moving, paths.sourceMovie,
                                      paths.destinationMovie)};
        pairs.push_back(runBytes(size(paths.sourceIndex), readBack->first) +
                        runBytes(size(paths.sourceMovie), readBack->second));
    }
    return pairs;
}

}  // namespace

void Tool_Win::cmdCopy_Click() { Transfer_Func(operationCode(Operation::Copy)); }

void Tool_Win::cmd_mov_Click() { Transfer_Func(operationCode(Operation::Move)); }

void Tool_Win::Transfer_Func(uint8_t kind) {
    const int64_t size = Select_Size_Func(Side_Drive[0], Side_Dir[0]);
    int64_t free = 0;
    // A card pulled since the last refresh: nothing is touched, and the user hears why.
    if (!trapFailures(services.messages, QStringLiteral("Transfer_Func()"),
                      [&] { free = Drive_Free_Func(Side_Drive[1]); }))
        return;
    if (size > free) {
        Msg_Disp(MessageNumber::NotEnoughSpace);
        return;
    }
    if (Side_Drive[1].isEmpty() || Side_Drive[0].isEmpty()) return;
    if (Side_Dir[1].isEmpty() || Side_Dir[0].isEmpty()) return;
    if ((Side_Drive[0] == Side_Drive[1] && Side_Dir[0] == Side_Dir[1]) || sameFolder()) {
        Msg_Disp(MessageNumber::SameLocation);
        return;
    }
    if (Copy_File_FuncM(Side_Drive[0], Side_Dir[0], kind) == static_cast<int16_t>(PairRunResult::Done))
        Info_Refresh_Func();
}

// The two sides' folders are one under two names: two drive letters for one folder, another
// letter case on a card that ignores it, a linked folder.
bool Tool_Win::sameFolder() {
    FileInfo folders[2];
    for (int side : {0, 1}) {
        const auto host = services.drives.hostPath(Side_Drive[side] + Side_Dir[side]);
        if (!host || services.files.status(QFile::encodeName(*host), folders[side]) != 0) return false;
    }
    return folders[0].device == folders[1].device && folders[0].inode == folders[1].inode;
}

int16_t Tool_Win::Copy_File_FuncM(const QString& drive, const QString& folder, uint8_t kind) {
    PairRunResult result = PairRunResult::Stopped;
    const Operation what = transferOf(kind);
    trapFailures(services.messages, QStringLiteral("Copy_File_FuncM()"), [&] {
        PairTransferInput input{what, drive, folder, Side_Drive[1], Side_Dir[1], listRows(), Select_Count_Func()};
        WindowRoutines window(*this);
        const RunScope progress(services.runProgress, what, input.selectedCount,
                                pairBytes(services, input, Chk_ClieDir[1].value() == 1));
        result = PairTransferRun(fileOperationServices(), window, services.runProgress).run(input);
    });
    return static_cast<int16_t>(result);
}

}  // namespace zelvorn
