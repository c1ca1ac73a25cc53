// 削除 over whole pairs, through the window's routines, on real files and a trash of the test's own.

#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/user_trash.h"
#include "texts/texts.h"

#include <gtest/gtest.h>
#include <QFile>

namespace zelvorn {
namespace {

// Captions that lbl_sts takes during a run. NotRefreshed is put into the free space caption
// beforehand, so a later refresh shows as a change.
const QString Deleting = QStringLiteral("ファイルの削除中です。");
const QString Ended = QStringLiteral("終了しました。");
const QString NotRefreshed = QStringLiteral("not refreshed");

// counted(2, 5) gives the deleting text followed by "( 2 / 5 )".
QString counted(int k, int n) { return Deleting + QStringLiteral("( %1 / %2 )").arg(k).arg(n); }
// The per-pair question names the pair by its base name followed by .MAI & .MQV.
QString question(const QString& base) { return base + QStringLiteral(".MAI & .MQV ファイルを削除しますか？"); }

// One delete scene: drives, a trash of its own and the window's logic.
class Scene {
public:
    testing::UserTrash trash;  // first: the trash is in place before anything is deleted
    testing::FormFixture fixture;
    testing::TempDrives& drives = fixture.drives;
    testing::ScriptedQuestions& questions = fixture.questions;
    testing::ScriptedDialogs& dialogs = fixture.dialogs;
    testing::ScriptedMessageBox& messages = fixture.messages;
    // Each caption lbl_sts takes after ready() is appended here, in order.
    QStringList statuses;

    Tool_Win& form() { return fixture.form(); }
    // An index file in the base movie directory keeps its movie file in the movie data directory
    // of the same drive, whose letter comes from the folder's first two characters. Elsewhere both
    // files share the folder.
    void writePair(const QString& folder, const QString& base, int movieSize = 3000) {
        const QString movieFolder = folder.endsWith(Base_Movie_Dir) ? folder.left(2) + Movie_Data_Dir : folder;
        drives.writeFile(folder + QLatin1Char('\\') + base + QStringLiteral(".MAI"),
                         testing::indexFile(0x120, 0x124, 0x11F, base.toLatin1()));
        drives.writeSized(movieFolder + QLatin1Char('\\') + base + QStringLiteral(".MQV"), movieSize);
    }
    // With movie true it checks the movie file, and otherwise the index file. The folder is
    // redirected the same way as in writePair.
    bool pairThere(const QString& folder, const QString& base, bool movie = false) {
        const QString movieFolder = folder.endsWith(Base_Movie_Dir) ? folder.left(2) + Movie_Data_Dir : folder;
        return drives.exists(movie ? movieFolder + QLatin1Char('\\') + base + QStringLiteral(".MQV")
                                   : folder + QLatin1Char('\\') + base + QStringLiteral(".MAI"));
    }
    // Opens the folder on the source side and selects each row whose text, less its last four
    // characters, is in selected. It then clicks the list so the commands see the selection.
    // statuses and the NotRefreshed mark start only after this, so setup does not count.
    Tool_Win& ready(const QString& folder, const QStringList& selected) {
        drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        drives.makeDir(folder);
        drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = form();
        f.Form_Load();
        f.Drive_Lb[0].setDrive(folder.left(2));
        f.Dir_Lb[0].setPath(folder);
        for (int row = 0; row < f.List_Count; ++row)
            f.ListView1.setSelected(row, selected.contains(f.ListView1.text(row).chopped(4)));
        f.ListView1.click();
        QObject::connect(&f.lbl_sts, &Control::changed, [this, &f] { statuses << f.lbl_sts.caption(); });
        f.lbl_DrvFsize.setCaption(NotRefreshed);
        return f;
    }
    // After any run, the question answer is back to Closed, the question text is empty and the
    // free space caption has been refreshed.
    void expectCleanEnd(Tool_Win& f) {
        EXPECT_EQ(f.param_file.ques_ans, QuesAnswer::Closed);
        EXPECT_TRUE(f.param_file.ques_msg.isEmpty());
        EXPECT_NE(f.lbl_DrvFsize.caption(), NotRefreshed) << "refreshed whatever happened";
    }
};

const QStringList Five{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("E")};

// The dialogs answer the pairs in row order. No keeps a pair and Yes deletes it. YesToAll deletes
// that pair and every later one without asking. Cancel ends the run before its pair, and a closed
// dialog keeps its pair like No. In the count line, k counts pairs deleted so far and n counts
// pairs selected. For example, No, Yes, Yes shows 1/3, 2/3 and then Ended.
TEST(PairDelete, TheAnswersDecidePairByPair) {
    const struct {
        const char* what;
        int rows;
        std::vector<QuesAnswer> answers;  // one per dialog shown
        QString deleted;                  // the pairs that go
        QStringList statuses;
    } cases[] = {
        {"いいえ, はい, はい",
         3,
         {QuesAnswer::No, QuesAnswer::Yes, QuesAnswer::Yes},
         QStringLiteral("BC"),
         {counted(1, 3), counted(2, 3), Ended}},
        {"全てはい at the first",
         3,
         {QuesAnswer::YesToAll},
         QStringLiteral("ABC"),
         {counted(1, 3), counted(2, 3), counted(3, 3), Ended}},
        {"キャンセル at the third of five",
         5,
         {QuesAnswer::Yes, QuesAnswer::Yes, QuesAnswer::Cancel},
         QStringLiteral("AB"),
         {counted(1, 5), counted(2, 5), Ended}},
        {"closed without a button, then はい",
         2,
         {QuesAnswer::Closed, QuesAnswer::Yes},
         QStringLiteral("B"),
         {counted(1, 2), Ended}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        const QStringList names = Five.mid(0, c.rows);
        for (const QString& n : names) s.writePair(QStringLiteral("c:\\M"), n);
        Tool_Win& f = s.ready(QStringLiteral("c:\\M"), names);
        for (size_t i = 0; i < c.answers.size(); ++i) s.dialogs.expectDialog(question(names[int(i)]), c.answers[i]);

        f.cmd_del.click();

        s.dialogs.verify();
        for (const QString& n : names) {
            const bool goes = c.deleted.contains(n);
            EXPECT_EQ(s.pairThere(QStringLiteral("c:\\M"), n), !goes) << n.toStdString();
            EXPECT_EQ(s.pairThere(QStringLiteral("c:\\M"), n, true), !goes) << n.toStdString();
        }
        // Each deleted pair puts two files into the test's trash, along with two info entries.
        EXPECT_EQ(s.trash.files().size(), 2 * c.deleted.size()) << "index and movie files in the trash";
        EXPECT_EQ(s.trash.infos().size(), 2 * c.deleted.size());
        EXPECT_EQ(s.statuses, c.statuses);
        s.expectCleanEnd(f);
    }
}

// The first run's YesToAll is not remembered. The second run, over every row left, asks again for
// C and D.
TEST(PairDelete, YesToAllAnswersThisRunOnly) {
    Scene s;
    for (const QString& n : Five.mid(0, 4)) s.writePair(QStringLiteral("c:\\M"), n);
    Tool_Win& f = s.ready(QStringLiteral("c:\\M"), {QStringLiteral("A"), QStringLiteral("B")});
    s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::YesToAll);
    f.cmd_del.click();
    s.dialogs.verify();
    for (int row = 0; row < f.List_Count; ++row) f.ListView1.setSelected(row, true);
    f.ListView1.click();
    s.dialogs.expectDialog(question(QStringLiteral("C")), QuesAnswer::No);
    s.dialogs.expectDialog(question(QStringLiteral("D")), QuesAnswer::Yes);
    f.cmd_del.click();
    s.dialogs.verify();
    EXPECT_TRUE(s.pairThere(QStringLiteral("c:\\M"), QStringLiteral("C")));
    EXPECT_FALSE(s.pairThere(QStringLiteral("c:\\M"), QStringLiteral("D")));
}

TEST(PairDelete, TheDeleteKeyDeletesWhateverShiftOrCtrlAndOtherKeysDoNothing) {
    // Shift states 0 to 3 are all tried. Keys 13 and 'D' leave the status list empty, and key 46,
    // the delete key in this test's name, runs the delete.
    for (const int shift : {0, 1, 2, 3}) {
        Scene s;
        s.writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
        Tool_Win& f = s.ready(QStringLiteral("c:\\M"), {QStringLiteral("A")});
        f.ListView1.keyDown(13, shift);
        f.ListView1.keyDown('D', shift);
        EXPECT_TRUE(s.statuses.isEmpty()) << "other keys are the list's";
        s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::Yes);
        f.ListView1.keyDown(46, shift);
        EXPECT_FALSE(s.pairThere(QStringLiteral("c:\\M"), QStringLiteral("A"))) << shift;
        s.expectCleanEnd(f);
    }
}

// With no row selected, or no pair in the folder, the delete key asks nothing, yet it still shows
// Ended and refreshes.
TEST(PairDelete, NoSelectionOrAnEmptyListAsksNothingAndStillEndsAndRefreshes) {
    for (const bool empty : {false, true}) {
        Scene s;
        if (!empty) s.writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
        Tool_Win& f = s.ready(QStringLiteral("c:\\M"), {});
        f.ListView1.keyDown(46, 0);
        EXPECT_EQ(s.statuses, QStringList{Ended});
        s.expectCleanEnd(f);
    }
}

// Where the files are: the base movie directory takes the movie file from its data folder, a
// root folder gives paths with a doubled separator; a movie file missing or empty is left alone,
// and an index file that cannot go keeps its movie file.
TEST(PairDelete, EachPairLosesItsIndexFileFirstAndItsMovieFileOnlyAfterIt) {
    const QString card = QStringLiteral("e:") + Base_Movie_Dir;
    const struct {
        const char* what;
        QString folder;
        int movieSize;  // -1: no movie file
        bool indexGoneBefore;
        bool indexGoes;
        bool movieGoes;
    } cases[] = {
        {"the base movie directory of a card", card, 3000, false, true, true},
        {"a root folder", QStringLiteral("e:\\"), 3000, false, true, true},
        {"no movie file", QStringLiteral("c:\\M"), -1, false, true, false},
        {"an empty movie file", QStringLiteral("c:\\M"), 0, false, true, false},
        {"an index file that cannot go", QStringLiteral("c:\\M"), 3000, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        // std::max turns the no-movie size of -1 into 0 for writing, and that file is then
        // removed.
        s.writePair(c.folder, QStringLiteral("A"), std::max(c.movieSize, 0));
        // For the card case the movie file is under e: plus Movie_Data_Dir, the same place
        // writePair put it.
        const QString movie = (c.folder.endsWith(Base_Movie_Dir) ? QStringLiteral("e:") + Movie_Data_Dir : c.folder) +
                              QStringLiteral("\\A.MQV");
        if (c.movieSize < 0) QFile::remove(s.drives.hostPath(movie));
        Tool_Win& f = s.ready(c.folder, {QStringLiteral("A")});
        s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::Yes);
        const QString index = c.folder + QStringLiteral("\\A.MAI");
        // The index file is removed beforehand, so its delete fails as NotFound with ENOENT. The
        // message names c:\M\A.MAI, and the movie file stays.
        if (c.indexGoneBefore) {
            QFile::remove(s.drives.hostPath(index));
            s.messages.expect(failureText(Operation::Delete, QStringLiteral("c:\\M\\A.MAI"), Cause::NotFound, ENOENT),
                              testing::FormFixture::Title);
        }

        f.cmd_del.click();

        EXPECT_FALSE(s.drives.exists(index));
        // A missing movie file cannot exist afterwards. An empty one is still there, and a full
        // one is gone only when the case says it goes.
        EXPECT_EQ(s.drives.exists(movie), c.movieSize >= 0 && !c.movieGoes);
        EXPECT_EQ(s.trash.files().size(), (c.indexGoes ? 1 : 0) + (c.movieGoes ? 1 : 0));
        s.expectCleanEnd(f);
    }
}

// On a card the trash would keep the bytes where they are: the user is asked once a run whether
// the files go for good, and No leaves everything.
TEST(PairDelete, OnACardTheFilesGoForGoodOnlyWhenTheUserAgreesOnceARun) {
    // With the trash pretended onto another device, one DeletePermanently question covers the
    // whole run. The count 1 / 3 is shown before it. No keeps all three pairs and ends the run
    // there, and nothing reaches the trash either way.
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "Yes" : "No");
        Scene s;
        for (const QString& n : Five.mid(0, 3)) s.writePair(QStringLiteral("c:\\M"), n);
        Tool_Win& f = s.ready(QStringLiteral("c:\\M"), Five.mid(0, 3));
        s.fixture.fileSystem.pretendTrashDevice(testing::Other_Device);
        s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::YesToAll);
        s.questions.expect(QuestionKind::DeletePermanently, agree ? Answer::Yes : Answer::No);

        f.cmd_del.click();

        s.dialogs.verify();
        s.questions.verify();
        // The question text begins with the files' drive, c: and a space.
        EXPECT_TRUE(s.questions.lastText().startsWith(QStringLiteral("c: "))) << "it names the drive";
        for (const QString& n : Five.mid(0, 3)) {
            EXPECT_EQ(s.pairThere(QStringLiteral("c:\\M"), n), !agree);
            EXPECT_EQ(s.pairThere(QStringLiteral("c:\\M"), n, true), !agree);
        }
        EXPECT_EQ(s.trash.files(), QStringList());
        EXPECT_EQ(s.statuses, agree ? (QStringList{counted(1, 3), counted(2, 3), counted(3, 3), Ended})
                                    : (QStringList{counted(1, 3), Ended}));
        s.expectCleanEnd(f);
    }
}

// An index file that left its folder, but not surely the disk: its movie file is kept, and the
// message names it.
TEST(PairDelete, AnIndexFileWhoseRemovalIsInDoubtKeepsItsMovieFileAndSaysSo) {
    Scene s;
    s.writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = s.ready(QStringLiteral("c:\\M"), {QStringLiteral("A")});
    s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::Yes);
    // Fails the folder sync of the host folder /c/M with EIO. The index file has left the folder,
    // but its removal is not confirmed.
    s.fixture.fileSystem.failStepOn(testing::Step::SyncFolder, EIO, "/c/M");
    // The expected message is the unflushed-delete text for the index file, a carriage return,
    // then a line naming the kept movie file.
    s.messages.expect(doneUnflushedText(Operation::Delete, QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, EIO) +
                          QLatin1Char('\r') + movieKeptLine(QStringLiteral("c:\\M\\A.MQV")),
                      testing::FormFixture::Title);

    f.cmd_del.click();

    s.messages.verify();
    EXPECT_FALSE(s.pairThere(QStringLiteral("c:\\M"), QStringLiteral("A")));
    EXPECT_TRUE(s.pairThere(QStringLiteral("c:\\M"), QStringLiteral("A"), true)) << "the movie file is kept";
    EXPECT_EQ(s.statuses, (QStringList{counted(1, 1), Ended}));
}

// A card that went, or that refuses or fails a removal, is told once: the run ends at its first
// such failure, as every pair after it would fail the same way; so it does between a pair's index
// file and its movie file, once the index file went.
TEST(PairDelete, ACardThatWentOrFailsEndsTheRunAfterItsOneMessage) {
    using testing::Step;
    const struct {
        const char* what;
        const char* at;  // the file whose step fails
        Step step;
        int err;  // 0: the card goes just before the step
        Cause cause;
        bool indexWent;
    } cases[] = {
        {"gone before the index file", "X/A.MAI", Step::Status, 0, Cause::NotReady, false},
        {"gone before the movie file", "X/A.MQV", Step::Status, 0, Cause::NotReady, true},
        {"the index file's removal fails", "X/A.MAI", Step::Remove, EIO, Cause::DeviceError, false},
        {"the index file's removal is refused", "X/A.MAI", Step::Remove, EROFS, Cause::ReadOnly, false},
        {"the movie file's removal fails", "X/A.MQV", Step::Remove, EIO, Cause::DeviceError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        for (const QString& n : Five.mid(0, 3)) s.writePair(QStringLiteral("e:\\X"), n);
        Tool_Win& f = s.ready(QStringLiteral("e:\\X"), Five.mid(0, 3));
        s.dialogs.expectDialog(question(QStringLiteral("A")), QuesAnswer::YesToAll);
        // Turns X/A.MAI into e:\X\A.MAI, the path the message names.
        const QString told =
            QStringLiteral("e:\\") + QString::fromLatin1(c.at).replace(QLatin1Char('/'), QLatin1Char('\\'));
        s.messages.expect(failureText(Operation::Delete, told, c.cause, c.err), testing::FormFixture::Title);
        // With err 0, the card is ejected just before the named step. Otherwise the trash is
        // pretended onto another device, permanent deletion is answered Yes, and the step fails
        // with err.
        if (c.err == 0) {
            s.fixture.fileSystem.beforeStepOn(c.step, c.at, [&s] { s.drives.eject('e'); });
            // The refresh that ends every delete cannot read the source folder either.
            s.messages.expect(QStringLiteral("error x=1 d=c:"), testing::FormFixture::Title);
        } else {
            // Removed for good, as on a card of its own.
            s.fixture.fileSystem.pretendTrashDevice(testing::Other_Device);
            s.questions.expect(QuestionKind::DeletePermanently, Answer::Yes);
            s.fixture.fileSystem.failStepOn(c.step, c.err, c.at);
        }

        f.cmd_del.click();

        s.messages.verify();
        // Every case stops after pair A, showing count 1/3 and then Ended.
        EXPECT_EQ(s.statuses, (QStringList{counted(1, 3), Ended}));
        // The card goes back in, so its files can be checked.
        if (c.err == 0) s.drives.insert('e');
        // A's index file is gone only when the failure came at its movie file, and A's movie file
        // is always kept. B and C keep both files.
        EXPECT_EQ(s.pairThere(QStringLiteral("e:\\X"), QStringLiteral("A")), !c.indexWent);
        EXPECT_TRUE(s.pairThere(QStringLiteral("e:\\X"), QStringLiteral("A"), true));
        for (const QString& n : Five.mid(1, 2)) {
            EXPECT_TRUE(s.pairThere(QStringLiteral("e:\\X"), n));
            EXPECT_TRUE(s.pairThere(QStringLiteral("e:\\X"), n, true));
        }
    }
}

}  // namespace
}  // namespace zelvorn
