/*
 * Tests what Tool_Win's Form_Load leaves behind: which drive and folder each side shows, which
 * messages come, and the captions and tool tips it writes. Each test builds drives through the
 * form fixture, sets the working folder, and then loads. The outcome depends on whether c: holds
 * the base movie directory, on the drive the program starts from, and on whether c: exists at all.
 * The last test checks that Close and the file menu each end the program.
 */
#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

class StartUp : public ::testing::Test, public testing::FormFixture {};

// Started from c:\movies, whose pair has the same name as a different pair at the root.
TEST_F(StartUp, WithoutTheBaseMovieDirectoryOnCTwoMessagesComeAndTheListsShowTheRootTheyName) {
    // The two pairs share a name but differ in their index text and size, so a row shows which
    // folder was really read.
    drives.writeFile(QStringLiteral("c:\\A0001.MAI"), testing::indexFile(0x120, 0x125, 0x11F, "ROOT"));
    drives.writeSized(QStringLiteral("c:\\A0001.MQV"), 3072 - 128);
    drives.writeFile(QStringLiteral("c:\\movies\\A0001.MAI"), testing::indexFile(0x120, 0x127, 0x11F, "MOVIES"));
    drives.writeSized(QStringLiteral("c:\\movies\\A0001.MQV"), 10240 - 128);
    drives.workIn(QStringLiteral("c:\\movies"));
    // Without the base movie directory on c:, each of the two sides raises one MissingFolder
    // message.
    messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    Tool_Win& f = form();
    f.Form_Load();
    messages.verify();

    for (int side : {0, 1}) {
        EXPECT_EQ(f.Chk_ClieDir[side].value(), 1) << side;
        EXPECT_EQ(f.Side_Drive[side], QStringLiteral("c:"));
        // Both sides fall back to the root of c:, not to the working folder c:\movies.
        EXPECT_EQ(f.Side_Dir[side], QStringLiteral("\\")) << "no handler rewrote it";
        EXPECT_EQ(f.Dir_Lb[side].path(), QStringLiteral("c:\\"));
        EXPECT_EQ(f.File_Lb[side].path(), QStringLiteral("c:\\"));
        EXPECT_EQ(f.File_Lb[side].pattern(), QStringLiteral("*.mai;*.mqv"));
    }
    EXPECT_EQ(f.ListView1.count(), 0);
    EXPECT_EQ(f.List_Count, 0);
    EXPECT_EQ(f.lbl_DrvFsize.caption(), QString());
    EXPECT_EQ(f.lbl_Selectsize.caption(), QString());
    EXPECT_EQ(f.lbl_sts.caption(), QString());
    EXPECT_EQ(f.chk_Select.value(), 0);
    EXPECT_FALSE(f.cmdCopy.enabled());
    EXPECT_EQ(f.windowCaption.caption(), QStringLiteral("Zelvorn"));

    // What the lists show is what the commands act on: every text of the row is the root's pair.
    f.cmdInfo.click();
    ASSERT_EQ(f.ListView1.count(), 1);
    EXPECT_EQ(f.ListView1.subItem(0, 0), QStringLiteral("A0001.MAI"));
    EXPECT_EQ(f.ListView1.subItem(0, 1), QStringLiteral("ROOT"));
    // The size column is kilobyte text, so it has at least two digits.
    EXPECT_EQ(f.ListView1.subItem(0, 2), QStringLiteral("03"));
}

TEST_F(StartUp, WithTheBaseMovieDirectoryOnCBothSidesShowItSilently) {
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    drives.workIn(QStringLiteral("c:\\"));
    Tool_Win& f = form();
    f.Form_Load();
    for (int side : {0, 1}) {
        EXPECT_EQ(f.Chk_ClieDir[side].value(), 1);
        EXPECT_EQ(f.Dir_Lb[side].path(), QStringLiteral("c:") + Base_Movie_Dir);
        EXPECT_EQ(f.File_Lb[side].path(), QStringLiteral("c:") + Base_Movie_Dir);
        EXPECT_EQ(f.Side_Dir[side], Base_Movie_Dir);
    }
    EXPECT_EQ(f.chk_Select.value(), 0);
    EXPECT_EQ(f.lbl_sts.caption(), QString());
}

// Starting on e: does not keep e:: both sides go to c:, and as c: lacks the base directory, the
// two messages come again.
TEST_F(StartUp, FromAnotherDriveBothSidesMoveToTheRootOfC) {
    drives.makeDir(QStringLiteral("e:\\card"));
    drives.workIn(QStringLiteral("e:\\card"));
    messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    Tool_Win& f = form();
    f.Form_Load();
    for (int side : {0, 1}) {
        EXPECT_TRUE(f.Drive_Lb[side].drive().startsWith(QStringLiteral("c:")));
        EXPECT_EQ(f.Dir_Lb[side].path(), QStringLiteral("c:\\"));
        EXPECT_EQ(f.File_Lb[side].path(), QStringLiteral("c:\\"));
        EXPECT_EQ(f.Chk_ClieDir[side].value(), 1);
    }
}

// A fixture with only e: has no c:, so each step that reaches for c: raises NotReady, four in all,
// and loading still finishes.
TEST_F(StartUp, WithoutADriveCTheNotReadyMessageComesAndStartUpGoesOn) {
    testing::FormFixture onlyE("e");
    onlyE.drives.workIn(QStringLiteral("e:\\"));
    onlyE.messages.expect(NotReady, Error).expect(NotReady, Error).expect(NotReady, Error).expect(NotReady, Error);
    onlyE.form().Form_Load();
    // The ClieDir box on side 1 is still set, which shows that start-up went on past the failures.
    EXPECT_EQ(onlyE.form().Chk_ClieDir[1].value(), 1);
}

TEST_F(StartUp, CaptionsAndToolTipsAreWritten) {
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    Tool_Win& f = form();
    f.Form_Load();
    // The caption holds a CR LF line break, so it is checked apart from the table.
    EXPECT_EQ(f.cmd_mkdir.caption(), QStringLiteral("新規\r\n作成"));
    const struct {
        Control* control;
        const char* caption;
        const char* toolTip;
    } cases[] = {
        {&f.lbl_src, "転送元", ""},
        {&f.lbl_dist, "転送先", ""},
        {&f.cmdCopy, "コピー", "選択されたファイルを転送先へコピーします"},
        {&f.cmd_mov, "移動", "選択されたファイルを転送先へ移動します"},
        {&f.cmd_del, "削除", "選択したファイルを削除します"},
        {&f.cmdInfo, "更新", "ドライブの情報を更新します"},
        {&f.cmd_Close, "閉じる", ""},
        {&f.Chk_ClieDir[0], "ClieDir", "CLIEの基本ディレクトリを指定します"},
        {&f.Chk_ClieDir[1], "ClieDir", ""},
        {&f.chk_mqv, "MQV無しガード", ""},
        {&f.chk_Select, "初期選択誤操作防止用", ""},
        {&f.Label4, "選択したファイルの合計", ""},
        {&f.Label3, "転送先の空容量", ""},
        {&f.lb_arrow, ">>>>", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.toolTip)) << c.caption;
    }
    EXPECT_EQ(f.cmd_mkdir.toolTip(), QStringLiteral("転送先ドライブにディレクトリを作成します"));
}

TEST_F(StartUp, CloseAndTheFileMenuEndTheProgram) {
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    Tool_Win& f = form();
    f.Form_Load();
    f.cmd_Close.click();
    f.mu_end.click();
    // Each of the two actions ends the program once, so the end is recorded twice.
    EXPECT_EQ(programEnd.ended, 2);
}

}  // namespace
}  // namespace zelvorn
