/*
 * Drives the window's navigation controls on temporary drives, with scripted message boxes and a
 * fake file system. It checks what Side_Drive, Side_Dir, the folder and file lists, the
 * Chk_ClieDir buttons and the captions show afterwards. The fixture can eject and insert a card,
 * and breakListing makes a folder's listing fail with an errno. Each case either builds its own
 * FormFixture or uses the Navigation class, whose started() loads the form with c: holding the
 * base movie directory. Messages are declared with expect before the action and checked with
 * verify after it.
 */
#include "movies/movie_pairs.h"
#include "tests/support/file_tree.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/user_trash.h"
#include "texts/texts.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cerrno>
#include <functional>

namespace zelvorn {
namespace {

// The base movie directory with a leading backslash and no trailing one, so a drive letter plus
// Base gives a full path.
const QString Base = Base_Movie_Dir;

// Inherits FormFixture directly, so each TEST_F gets fresh drives and a fresh form. rebuilds
// counts model resets of ListView1 only from the connection made in started() onward.
class Navigation : public ::testing::Test, public testing::FormFixture {
protected:
    // Start-up with c: holding the base movie directory, so no message comes.
    Tool_Win& started() {
        // The base directory must exist on c: before Form_Load, or start-up would show a message
        // that no case expects.
        drives.makeDir(QStringLiteral("c:") + Base);
        drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = form();
        f.Form_Load();
        // Connected after Form_Load, so the rebuilds made during start-up are not counted.
        QObject::connect(&f.ListView1, &QAbstractItemModel::modelReset, [this] { ++rebuilds; });
        return f;
    }
    int rebuilds = 0;
};

TEST(NavigationOutcomes, DriveChangeOnTheDestinationSide) {
    const struct {
        const char* label;
        // Default values let each row name only the fields it sets, and rows with the defaults
        // leave the button off and e: without the base directory.
        bool buttonOn = false;
        bool baseOnE = false;
        const char* dir;
        int16_t buttonAfter;
    } cases[] = {
        {.label = "button on, base directory there",
         .buttonOn = true,
         .baseOnE = true,
         .dir = "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01",
         .buttonAfter = 1},
        {.label = "button on, base directory missing", .buttonOn = true, .dir = "\\", .buttonAfter = 0},
        {.label = "button off, base directory there", .baseOnE = true, .dir = "\\", .buttonAfter = 0},
        {.label = "button off, base directory missing", .dir = "\\", .buttonAfter = 0},
    };
    for (const auto& c : cases) {
        testing::FormFixture t;
        t.drives.makeDir(QStringLiteral("c:") + Base);
        if (c.baseOnE) t.drives.makeDir(QStringLiteral("e:") + Base);
        t.drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = t.form();
        f.Form_Load();
        // The button is set before the drive changes, because the drive change reads the button to
        // decide whether to look for the base directory.
        f.Chk_ClieDir[1].setValue(c.buttonOn ? 1 : 0);
        f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
        const QString dir = QString::fromUtf8(c.dir);
        EXPECT_EQ(f.Side_Drive[1], QStringLiteral("e:")) << c.label;
        EXPECT_EQ(f.Side_Dir[1], dir) << c.label;
        EXPECT_EQ(f.Dir_Lb[1].path(), QStringLiteral("e:") + dir) << c.label;
        EXPECT_EQ(f.File_Lb[1].path(), QStringLiteral("e:") + dir) << c.label;
        EXPECT_EQ(f.Chk_ClieDir[1].value(), c.buttonAfter) << c.label;
        EXPECT_TRUE(f.lbl_DrvFsize.caption().endsWith(QStringLiteral(" KByte"))) << c.label;
    }
}

// On a not-ready drive there is one NotReady message. The drive box and Side_Drive take e:, but
// Side_Dir, both lists and the button keep the c: base directory, so Side_Drive and the lists
// disagree afterwards.
TEST_F(Navigation, ADriveThatIsNotReadyKeepsTheFolderButTakesTheLetter) {
    Tool_Win& f = started();
    drives.eject('e');
    messages.expect(NotReady, Error);
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    messages.verify();
    EXPECT_TRUE(f.Drive_Lb[1].drive().startsWith(QStringLiteral("e:")));
    EXPECT_EQ(f.Side_Drive[1], QStringLiteral("e:"));
    EXPECT_EQ(f.Side_Dir[1], Base);
    EXPECT_EQ(f.Dir_Lb[1].path(), QStringLiteral("c:") + Base);
    EXPECT_EQ(f.File_Lb[1].path(), QStringLiteral("c:") + Base);
    EXPECT_EQ(f.Chk_ClieDir[1].value(), 1);
}

// A source drive change gives two model resets of the movie list and leaves the free space caption
// alone. A destination drive change gives no reset and rewrites the caption.
TEST_F(Navigation, OneSourceDriveChangeBuildsTheListTwiceAndLeavesTheFreeSpaceAlone) {
    Tool_Win& f = started();
    drives.makeDir(QStringLiteral("e:") + Base);
    f.lbl_DrvFsize.setCaption(QStringLiteral("untouched"));
    f.Drive_Lb[0].setDrive(QStringLiteral("e:"));
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("untouched"));

    // The counter is reset so that only the destination change is counted.
    rebuilds = 0;
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    EXPECT_EQ(rebuilds, 0) << "the destination side never rebuilds the movie list";
    EXPECT_NE(f.lbl_DrvFsize.caption(), QStringLiteral("untouched"));
}

// The button follows an exact, case-sensitive match on the folder. The lower-case spelling of the
// base directory, its parent and its subfolder OLD all turn it off, and the exact spelling turns
// it back on. Side_Dir and the file list always follow the folder list.
TEST_F(Navigation, TheButtonShowsWhetherTheFolderIsExactlyTheBaseMovieDirectory) {
    Tool_Win& f = started();
    drives.makeDir(QStringLiteral("c:") + Base + QStringLiteral("\\OLD"));
    // The lower-case spelling is made as a folder of its own, so setPath can open it.
    drives.makeDir(QStringLiteral("c:\\palm\\programs\\radavuzavod\\100mqv01"));
    const struct {
        const char* folder;
        int16_t button;
    } steps[] = {
        {.folder = "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\OLD", .button = 0},
        {.folder = "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01", .button = 1},
        {.folder = "\\PALM\\PROGRAMS\\RadavUzavod", .button = 0},
        {.folder = "\\palm\\programs\\radavuzavod\\100mqv01", .button = 0},
        {.folder = "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01", .button = 1},
    };
    for (const auto& s : steps) {
        f.Dir_Lb[0].setPath(QStringLiteral("c:") + QString::fromUtf8(s.folder));
        EXPECT_EQ(f.Side_Dir[0], QString::fromUtf8(s.folder));
        EXPECT_EQ(f.Chk_ClieDir[0].value(), s.button) << s.folder;
        EXPECT_EQ(f.File_Lb[0].path(), QStringLiteral("c:") + QString::fromUtf8(s.folder));
    }
}

// Clicking the button while it is on turns it off and the folder stays. Clicking it while it is
// off jumps back to the base directory and turns it on.
TEST_F(Navigation, TurningTheButtonOffStaysAndOnJumpsBack) {
    Tool_Win& f = started();
    f.Chk_ClieDir[0].click();
    EXPECT_EQ(f.Chk_ClieDir[0].value(), 0);
    EXPECT_EQ(f.Dir_Lb[0].path(), QStringLiteral("c:") + Base);
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\"));
    f.Chk_ClieDir[0].click();
    EXPECT_EQ(f.Dir_Lb[0].path(), QStringLiteral("c:") + Base);
    EXPECT_EQ(f.Chk_ClieDir[0].value(), 1);

    drives.makeDir(QStringLiteral("e:\\X"));
    f.Chk_ClieDir[1].setValue(0);
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    messages.expect(MissingFolder, Error);
    // On e:, which has no base directory, the click shows MissingFolder, yet the button reads on
    // and the folder stays at e:\.
    f.Chk_ClieDir[1].click();
    messages.verify();
    EXPECT_EQ(f.Chk_ClieDir[1].value(), 1) << "stays on when the jump fails";
    EXPECT_EQ(f.Dir_Lb[1].path(), QStringLiteral("e:\\"));
}

TEST_F(Navigation, ASideWhoseCardWasPulledCanStillMoveToAnotherDrive) {
    Tool_Win& f = started();
    drives.makeDir(QStringLiteral("e:\\X"));
    f.Chk_ClieDir[1].setValue(0);
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.Dir_Lb[1].setPath(QStringLiteral("e:\\X"));
    drives.eject('e');
    f.Drive_Lb[1].setDrive(QStringLiteral("c:"));
    EXPECT_EQ(f.Dir_Lb[1].path(), QStringLiteral("c:\\"));
    EXPECT_EQ(f.Side_Drive[1], QStringLiteral("c:"));
    EXPECT_EQ(f.Side_Dir[1], QStringLiteral("\\"));
}

TEST_F(Navigation, TurningTheButtonOnAfterTheCardWasPulledSaysTheDriveIsNotReady) {
    Tool_Win& f = started();
    drives.makeDir(QStringLiteral("e:") + Base);
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    ASSERT_EQ(f.Dir_Lb[1].path(), QStringLiteral("e:") + Base);
    drives.eject('e');
    // The first click turns the button off with no message. The second click tries the jump on the
    // pulled card and reports NotReady, and the button still reads on.
    f.Chk_ClieDir[1].click();
    messages.expect(NotReady, Error);
    f.Chk_ClieDir[1].click();
    messages.verify();
    EXPECT_EQ(f.Chk_ClieDir[1].value(), 1);
}

// Drive_Name_Func keeps the first two characters. A label after the letter is dropped, and a
// one-character input comes back whole.
TEST_F(Navigation, DriveNameIsTheFirstTwoCharacters) {
    EXPECT_EQ(Tool_Win::Drive_Name_Func(QStringLiteral("c: [SYSTEM]")), QStringLiteral("c:"));
    EXPECT_EQ(Tool_Win::Drive_Name_Func(QStringLiteral("e")), QStringLiteral("e"));
}

// The box names the step that failed, and the destination drive whichever side failed.
TEST(NavigationOutcomes, AFailedRefreshNamesItsStepAndTheDestinationDrive) {
    // Pulling c: fails the source folder's refresh, reported as x=1. Pulling e: fails the
    // destination folder's refresh, reported as x=4.
    const struct {
        char pulled;
        const char* box;
    } cases[] = {
        {.pulled = 'c', .box = "error x=1 d=e:"},  // the source folder's refresh
        {.pulled = 'e', .box = "error x=4 d=e:"},  // the destination folder's refresh
    };
    for (const auto& c : cases) {
        testing::FormFixture t;
        t.drives.makeDir(QStringLiteral("c:") + Base);
        t.drives.makeDir(QStringLiteral("e:") + Base);
        t.drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = t.form();
        f.Form_Load();
        f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
        // The caption and the destination file list are captured before the card is pulled. The
        // failed refresh must leave both as they were.
        const QString freeSpace = f.lbl_DrvFsize.caption();
        const QStringList files = f.File_Lb[1].entries();
        t.drives.eject(c.pulled);
        t.messages.expect(QString::fromUtf8(c.box), testing::FormFixture::Title);
        f.cmdInfo.click();
        t.messages.verify();
        EXPECT_EQ(f.lbl_DrvFsize.caption(), freeSpace) << c.box;
        EXPECT_EQ(f.File_Lb[1].entries(), files) << c.box;
    }
}

// Every other test's drives share one file system; here each side has a tmpfs of its own, so
// only the destination's free space can give the caption.
TEST_F(Navigation, TheFreeSpaceShownIsTheDestinationDrives) {
    // Skips, giving the reason in why, when either drive cannot get a file system of its own. c:
    // gets 2048 KiB and e: 1024 KiB, so a caption of 1,024 can only be e:'s.
    std::string why;
    if (!drives.mountOwnFileSystem('c', 2048 * 1024, &why) || !drives.mountOwnFileSystem('e', 1024 * 1024, &why))
        GTEST_SKIP() << why;
    Tool_Win& f = started();
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    // Free space is shown in KiB with a thousands separator. After 256 KiB is written to e: and
    // cmdInfo refreshes, 1024 - 256 = 768 remains.
    EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("1,024 KByte"));
    drives.writeFile(QStringLiteral("e:\\A.MQV"), QByteArray(256 * 1024, 'x'));
    f.cmdInfo.click();
    EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("768 KByte"));
}

// Clicking the list with nothing selected fills the selection total. Changing the destination
// folder keeps the total. Changing the source folder, which rebuilds the movie list, empties it.
TEST_F(Navigation, RebuildingTheSourceListEmptiesTheSelectionTotal) {
    Tool_Win& f = started();
    f.ListView1.click();  // with nothing selected the total reads "00 KByte"
    ASSERT_FALSE(f.lbl_Selectsize.caption().isEmpty());
    f.Dir_Lb[1].setPath(QStringLiteral("c:\\"));
    EXPECT_FALSE(f.lbl_Selectsize.caption().isEmpty()) << "the destination side has no movie list";
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\"));
    EXPECT_TRUE(f.lbl_Selectsize.caption().isEmpty());
}

// A file written after the folder was opened is not shown until cmdInfo's refresh reads the folder
// again.
TEST_F(Navigation, RefreshShowsANewCardsFiles) {
    Tool_Win& f = started();
    drives.makeDir(QStringLiteral("e:\\M"));
    f.Dir_Lb[1].setPath(QStringLiteral("e:\\M"));
    drives.writeFile(QStringLiteral("e:\\M\\A.MAI"));
    EXPECT_TRUE(f.File_Lb[1].entries().isEmpty());
    f.cmdInfo.click();
    EXPECT_EQ(f.File_Lb[1].entries(), QStringList{QStringLiteral("A.MAI")});
}

// A worn card that fails partway through a folder's names: the list it was for keeps what it
// showed, rather than a folder with some of its movies missing, the user is told once as that
// list's routine tells, and no file changes.
TEST(NavigationOutcomes, AFolderThatCannotBeListedToItsEndIsToldOnceAndChangesNothing) {
    // Builds the expected text with File_Module::errorText, from the routine's name and the
    // fixture's read error for c:\M.
    const auto worn = [](const char* routine) {
        return File_Module::errorText(QLatin1String(routine), testing::FormFixture::readError(QStringLiteral("c:\\M")));
    };
    const struct {
        const char* what;
        bool inFolder;  // the source side shows c:\M before the listing fails
        std::function<void(Tool_Win&)> act;
        QString message;
        QString title;
    } cases[] = {
        {.what = "opening the folder",
         .inFolder = false,
         .act =
             [](Tool_Win& f) {
                 // Runs the folder change under the folder list's handler name, and the expected
                 // message names that handler as Dir_Lb_Change(0).
                 f.actions.take(f.Dir_Lb[0].handlerName, [&] { f.Dir_Lb[0].setPath(QStringLiteral("c:\\M")); });
             },
         .message = worn("Dir_Lb_Change(0)"),
         .title = testing::FormFixture::Error},
        {.what = "re-reading its files",
         .inFolder = true,
         .act = [](Tool_Win& f) { f.File_List_Refresh(0); },
         .message = worn("File_List_Refresh(0)"),
         .title = testing::FormFixture::Error},
        {.what = "the full refresh",
         .inFolder = true,
         .act = [](Tool_Win& f) { f.cmdInfo.click(); },
         .message = QStringLiteral("error x=1 d=c:"),
         .title = testing::FormFixture::Title},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FormFixture t;
        t.drives.makeDir(QStringLiteral("c:") + Base);
        // c:\M holds a subfolder and two pairs, so its listing has several entries to fail among.
        t.drives.makeDir(QStringLiteral("c:\\M\\SUB"));
        for (const char* pair : {"M0001", "M0002"}) {
            t.drives.writeFile(QStringLiteral("c:\\M\\%1.MAI").arg(QLatin1String(pair)),
                               testing::indexFile(0x20, 0x30, -1, {}));
            t.drives.writeSized(QStringLiteral("c:\\M\\%1.MQV").arg(QLatin1String(pair)), 1024);
        }
        t.drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = t.form();
        f.Form_Load();
        // The two re-reading cases open c:\M before the break, so the failure hits a folder that
        // is already shown.
        if (c.inFolder) f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
        const QString folder = f.Dir_Lb[0].path();
        const QStringList subfolders = f.Dir_Lb[0].subfolders(), files = f.File_Lb[0].entries();
        const int rows = f.ListView1.count();
        // The whole host tree of c: is read before and after the action, so any file that is
        // created, removed or changed shows up as a difference.
        const QList<QByteArray> roots{QFile::encodeName(t.drives.hostPath(QStringLiteral("c:\\")))};
        const testing::FileTree before = testing::readTree(roots);
        // The listing of c:\M is broken only after setup, so Form_Load and the opening step above
        // read it normally.
        t.fileSystem.breakListing(QFile::encodeName(t.drives.hostPath(QStringLiteral("c:\\M"))), 2, EIO);
        t.messages.expect(c.message, c.title);

        c.act(f);

        t.messages.verify();
        // The folder, its subfolders, the file list and the row count all equal what they were
        // before, as if the action had never begun.
        EXPECT_EQ(f.Dir_Lb[0].path(), folder);
        EXPECT_EQ(f.Dir_Lb[0].subfolders(), subfolders);
        EXPECT_EQ(f.File_Lb[0].entries(), files);
        EXPECT_EQ(f.ListView1.count(), rows);
        EXPECT_TRUE(testing::readTree(roots) == before);
    }
}

// The folders c:\A and c:\B (or the root of d:) each hold a pair M0001, and the list shows A's. The
// user opens B, and one of B's listings after the folder list's fails partway, as a worn card's
// may: the list holds only rows read from B, or none, so 削除 can remove only a pair the user saw.
TEST(TheListActsOnlyOnItsFolder, AListingThatFailsPartwayLeavesNoRowOfTheFolderLeft) {
    const auto worn = [](const char* routine, const char* folder) {
        return File_Module::errorText(QLatin1String(routine), testing::FormFixture::readError(QLatin1String(folder)));
    };
    const struct {
        const char* what;
        const char* opened;
        int listing;  // of the opened folder's, counting from 0, the folder list's own
        QString message;
        bool rowsOfB;  // the list read B after all
    } cases[] = {
        {"a folder opened: its files' first listing", "c:\\B", 1, worn("Dir_Lb_Change(0)", "c:\\B"), false},
        {"a folder opened: its files read again", "c:\\B", 2, worn("File_List_Refresh(0)", "c:\\B"), false},
        {"a drive chosen: its files' first listing", "d:\\", 1, worn("Dir_Lb_Change(0)", "d:\\"), true},
        {"a drive chosen: its files read again", "d:\\", 2, worn("File_List_Refresh(0)", "d:\\"), true},
        {"a drive chosen: its files read once more", "d:\\", 3, worn("File_List_Refresh(0)", "d:\\"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FormFixture t("cd");
        const testing::UserTrash trash;
        // Each of c:\A, c:\B and the root of d: gets a pair M0001. The root path already ends in a
        // backslash, so no second separator is added.
        for (const char* folder : {"c:\\A", "c:\\B", "d:\\"}) {
            const QString at = QLatin1String(folder) + (QLatin1String(folder).endsWith('\\') ? "" : "\\");
            t.drives.writeFile(at + QStringLiteral("M0001.MAI"), testing::indexFile(0x20, 0x30, -1, {}));
            t.drives.writeSized(at + QStringLiteral("M0001.MQV"), 1024);
        }
        t.drives.makeDir(QStringLiteral("c:") + Base);
        t.drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = t.form();
        f.Form_Load();
        f.Dir_Lb[0].setPath(QStringLiteral("c:\\A"));
        // Opening A first puts its one row in the list. A leftover row of A would show if the
        // failed change kept it.
        ASSERT_EQ(f.List_Count, 1);
        const QString opened = QLatin1String(c.opened);
        t.fileSystem.breakListing(QFile::encodeName(t.drives.hostPath(opened)), 0, EIO, c.listing);
        t.messages.expect(c.message, testing::FormFixture::Error);

        // The drive and folder cases go through different controls, the drive box for d: and the
        // folder list for B.
        if (opened.startsWith(QLatin1String("d:")))
            f.Drive_Lb[0].setDrive(QStringLiteral("d:"));
        else
            f.Dir_Lb[0].setPath(opened);

        t.messages.verify();
        // Whatever failed, the side's drive and folder name the opened place. For d: that is d:
        // plus the root \.
        EXPECT_EQ(f.Side_Drive[0] + f.Side_Dir[0], opened.startsWith(QLatin1String("d:")) ? "d:\\" : opened);
        // Opening B leaves the list empty. Choosing d: ends with d:'s one row, which a later
        // listing read.
        EXPECT_EQ(f.List_Count, c.rowsOfB ? 1 : 0);
        EXPECT_EQ(f.cmd_del.enabled(), false) << "the commands wait for a click into the list";
        // A click into the list, all selected, and 削除 → はい: only what the list shows goes.
        for (int row = 0; row < f.List_Count; ++row) f.ListView1.setSelected(row, true);
        f.ListView1.click();
        // A question is expected only when a row is shown. With no rows the delete asks nothing
        // and removes nothing.
        if (c.rowsOfB) t.dialogs.expectDialog(deleteQuestion(QStringLiteral("M0001.MAI")), QuesAnswer::Yes);
        f.cmd_del.click();
        t.dialogs.verify();
        // A's pair always stays. The opened folder's index file is removed exactly when its row
        // was shown.
        EXPECT_TRUE(t.drives.exists(QStringLiteral("c:\\A\\M0001.MAI"))) << "the folder left";
        EXPECT_EQ(t.drives.exists(opened + (opened.endsWith('\\') ? "" : "\\") + QStringLiteral("M0001.MAI")),
                  !c.rowsOfB);
    }
}

// The destination's folder list has moved on, but its file list, whose listing failed partway,
// still shows the folder it left: a copy writes into no folder the user does not see.
TEST(TheListActsOnlyOnItsFolder, ACopyGoesNowhereWhileTheDestinationShowsAnotherFolder) {
    testing::FormFixture t;
    t.drives.writeFile(QStringLiteral("c:\\M\\M0001.MAI"), testing::indexFile(0x20, 0x30, -1, {}));
    t.drives.writeSized(QStringLiteral("c:\\M\\M0001.MQV"), 1024);
    t.drives.makeDir(QStringLiteral("c:") + Base);
    t.drives.makeDir(QStringLiteral("e:\\A"));
    t.drives.makeDir(QStringLiteral("e:\\B"));
    t.drives.workIn(QStringLiteral("c:\\"));
    Tool_Win& f = t.form();
    f.Form_Load();
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.Dir_Lb[1].setPath(QStringLiteral("e:\\A"));
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    // The file listing that follows e:\B's folder listing fails. The folder list moves to B while
    // File_Lb[1] still reads A.
    t.fileSystem.breakListing(QFile::encodeName(t.drives.hostPath(QStringLiteral("e:\\B"))), 0, EIO, 1);
    t.messages.expect(File_Module::errorText(QStringLiteral("Dir_Lb_Change(1)"),
                                             testing::FormFixture::readError(QStringLiteral("e:\\B"))),
                      testing::FormFixture::Error);
    f.Dir_Lb[1].setPath(QStringLiteral("e:\\B"));
    t.messages.verify();
    // These asserts pin the split between Side_Dir at \B and the file list at e:\A before the copy
    // is tried.
    ASSERT_EQ(f.Side_Dir[1], QStringLiteral("\\B"));
    ASSERT_EQ(f.File_Lb[1].path(), QStringLiteral("e:\\A"));
    f.ListView1.setSelected(0, true);
    f.ListView1.click();

    // The copy reaches neither folder. B's listing failed, and the side has left A.
    f.cmdCopy.click();

    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\B\\M0001.MAI")));
    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\A\\M0001.MAI")));
}

}  // namespace
}  // namespace zelvorn
