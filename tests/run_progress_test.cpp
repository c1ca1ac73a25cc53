// What copy, move and delete runs tell their progress window, through the window's routines, and a
// Cancel pressed in it while no file's data moves.

#include "tests/support/form_fixture.h"
#include "tests/support/print_qstring.h"
#include "tests/support/run_scene.h"
#include "tests/support/user_trash.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

namespace zelvorn {
namespace {

using testing::Other_Device;
using testing::Run_Destination;
using testing::Run_Index_Bytes;
using testing::Run_Source;
using testing::runPath;

const QString Cancelled = QStringLiteral("ユーザーによるキャンセルのため処理を中断します。");
const QString Title = QStringLiteral("Zelvorn");

// The window's logic over pairs A, B, C... in c:\M, all selected to go to e:\MOV.
class RunScene : public testing::FormFixture {
public:
    explicit RunScene(const std::vector<qint64>& movieBytes) {
        testing::writeRunPairs(drives, movieBytes);
        testing::selectRunPairs(form());
        runProgress.told.clear();
    }
};

TEST(RunProgress, ARunTellsEachPairAsItReachesItWithTheBytesOfTheSelection) {
    const struct {
        const char* what;
        bool move;
        const char* begin;
    } cases[] = {
        {"copy", false, "begin ファイルのコピー 3: 3305 305 1305"},
        {"move", true, "begin ファイルの移動 3: 3305 305 1305"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunScene s({3000, 0, 1000});  // B has no movie file: skipped, and counted as it passes
        if (!c.move)
            for (const auto& [name, bytes] : {std::pair{"A", 3000}, std::pair{"C", 1000}}) {
                s.progress.expect(QLatin1String(name) + QStringLiteral(".MAI"), Run_Index_Bytes);
                s.progress.expect(QLatin1String(name) + QStringLiteral(".MQV"), bytes);
            }

        (c.move ? s.form().cmd_mov : s.form().cmdCopy).click();

        EXPECT_EQ(s.runProgress.told,
                  (QStringList{QString::fromUtf8(c.begin), QStringLiteral("pair 1 A.MAI"),
                               QStringLiteral("pair 2 B.MAI"), QStringLiteral("pair 3 C.MAI"), QStringLiteral("end")}));
        EXPECT_TRUE(s.drives.exists(runPath(Run_Destination, QStringLiteral("C.MQV"))));
    }
}

// The bar counts a half's bytes once more where it is read back: a copy onto a card reads back both
// halves, and a move within one file system only renames, even on a card.
TEST(RunProgress, ARunCountsEachHalfsReadBackOnceOntoACardAndNoneForARename) {
    const struct {
        const char* what;
        bool move;
        bool cardIsItsOwnFileSystem;  // else the source lies on the card's file system too
        const char* begin;
    } cases[] = {
        {.what = "a copy onto a card",
         .move = false,
         .cardIsItsOwnFileSystem = true,
         .begin = "begin ファイルのコピー 1: 6610"},
        {.what = "a move onto a card",
         .move = true,
         .cardIsItsOwnFileSystem = true,
         .begin = "begin ファイルの移動 1: 6610"},
        {.what = "a move within the card's file system",
         .move = true,
         .cardIsItsOwnFileSystem = false,
         .begin = "begin ファイルの移動 1: 3305"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunScene s({3000});
        const QString card = s.drives.hostPath(QStringLiteral("e:\\"));
        s.fileSystem.pretendFat(QFile::encodeName(c.cardIsItsOwnFileSystem ? card : QFileInfo(card).path()));
        if (c.cardIsItsOwnFileSystem) s.fileSystem.pretendDevice(QFile::encodeName(card), Other_Device);
        if (c.cardIsItsOwnFileSystem)
            s.progress.expect(QStringLiteral("A.MAI"), 2 * Run_Index_Bytes).expect(QStringLiteral("A.MQV"), 6000);

        (c.move ? s.form().cmd_mov : s.form().cmdCopy).click();

        EXPECT_EQ(s.runProgress.told.value(0), QString::fromUtf8(c.begin));
        EXPECT_TRUE(s.drives.exists(runPath(Run_Destination, QStringLiteral("A.MQV"))));
    }
}

TEST(RunProgress, ACancelPressedWhileNoDataMovesEndsACopyBeforeItsNextPairAsACancelledMovieFileDoes) {
    RunScene s({3000, 3000});
    s.runProgress.cancelAtPair = 1;  // pressed once A's data has moved, say while its copy is flushed
    s.progress.expect(QStringLiteral("A.MAI"), Run_Index_Bytes).expect(QStringLiteral("A.MQV"), 3000);
    s.messages.expect(Cancelled, Title);
    Tool_Win& f = s.form();
    f.lbl_DrvFsize.setCaption(QStringLiteral("not refreshed"));

    f.cmdCopy.click();

    EXPECT_EQ(s.runProgress.told, (QStringList{QStringLiteral("begin ファイルのコピー 2: 3305 3305"),
                                               QStringLiteral("pair 1 A.MAI"), QStringLiteral("end")}));
    EXPECT_TRUE(s.drives.exists(runPath(Run_Destination, QStringLiteral("A.MQV")))) << "A is done and stays";
    EXPECT_FALSE(s.drives.exists(runPath(Run_Destination, QStringLiteral("B.MAI"))));
    EXPECT_EQ(f.lbl_sts.caption(), QStringLiteral("ファイルのコピー中です。( 1 / 2 )")) << "the count stays";
    EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("not refreshed"));
}

TEST(RunProgress, CancelInADeleteEndsTheRunAfterThePairInHand) {
    testing::UserTrash trash;
    RunScene s({3000, 3000, 3000});
    s.runProgress.cancelAtPair = 1;  // pressed while A's index file is being deleted
    s.dialogs.expectDialog(QStringLiteral("A.MAI & .MQV ファイルを削除しますか？"), QuesAnswer::YesToAll);
    Tool_Win& f = s.form();

    f.cmd_del.click();

    EXPECT_EQ(s.runProgress.told,
              (QStringList{QStringLiteral("begin ファイルの削除 3:"), QStringLiteral("pair 1 A.MAI"),
                           QStringLiteral("file A.MAI"), QStringLiteral("file A.MQV"), QStringLiteral("end")}));
    EXPECT_FALSE(s.drives.exists(runPath(Run_Source, QStringLiteral("A.MQV"))))
        << "no movie file left without its index";
    EXPECT_TRUE(s.drives.exists(runPath(Run_Source, QStringLiteral("B.MAI"))));
    EXPECT_EQ(f.lbl_sts.caption(), QStringLiteral("終了しました。"));
    EXPECT_EQ(f.param_file.ques_ans, QuesAnswer::Closed);
}

}  // namespace
}  // namespace zelvorn
