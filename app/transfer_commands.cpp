#include "app/transfer_commands.h"

#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "texts/texts.h"
#include "transfer/error_reporter.h"
#include "transfer/pair_transfer.h"

#include <QFile>

namespace zelvorn {

void TransferCommands::cmdCopy_Click() { Transfer_Func(operationCode(Operation::Copy)); }

void TransferCommands::cmd_mov_Click() { Transfer_Func(operationCode(Operation::Move)); }

void TransferCommands::Transfer_Func(uint8_t kind) {
    // Rows of a folder the side has left, or a destination the user does not see: a click on a
    // row turns the commands on, but nothing is touched.
    if (!rowsAreOf(Side_Drive[0], Side_Dir[0]) || !destinationShowsItsFolder()) return;
    std::vector<PairSizes> pairs;
    const int64_t size = Select_Size_Func(Side_Drive[0], Side_Dir[0], &pairs);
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
    if (Copy_File_FuncM(Side_Drive[0], Side_Dir[0], kind, pairs) == static_cast<int16_t>(PairRunResult::Done))
        Info_Refresh_Func();
}

// The two sides' folders are one under two names: two drive letters for one folder, another
// letter case on a card that ignores it, a linked folder.
bool TransferCommands::sameFolder() {
    FileInfo folders[2];
    for (int side : {0, 1}) {
        const auto host = services.drives.hostPath(Side_Drive[side] + Side_Dir[side]);
        if (!host || services.files.status(QFile::encodeName(*host), folders[side]) != 0) return false;
    }
    return folders[0].device == folders[1].device && folders[0].inode == folders[1].inode;
}

int16_t TransferCommands::Copy_File_FuncM(const QString& drive, const QString& folder, uint8_t kind,
                                          const std::vector<PairSizes>& sizes) {
    PairRunResult result = PairRunResult::Stopped;
    trapFailures(services.messages, QStringLiteral("Copy_File_FuncM()"), [&] {
        const Operation operation = requireTransfer(kind);
        const PairTransferInput input{.operation = operation,
                                      .sourceDrive = drive,
                                      .sourceFolder = folder,
                                      .destinationDrive = Side_Drive[1],
                                      .destinationFolder = Side_Dir[1],
                                      .rows = selectedRows(),
                                      .selectedCount = Select_Count_Func(),
                                      .mqvGuard = chk_mqv.value() == 1};
        const bool cardFolders = Chk_ClieDir[1].value() == 1;
        // Handed to the set-up every run shares, one group down.
        RunSetup& setup = *this;
        setup.carryRun(operation, input.selectedCount,
                       runBytesOf(services.drives, services.files, services.readBack, input, sizes, cardFolders),
                       cardFolders, [&](const FileOperationServices& engine, RunHost& host) {
                           result = PairTransferRun(engine, host).run(input);
                       });
    });
    return static_cast<int16_t>(result);
}

}  // namespace zelvorn
