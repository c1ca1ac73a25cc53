// コピー and 移動 over whole pairs, through the window's routines, on real files.

#include "transfer/pair_transfer.h"
#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/test_host.h"
#include "texts/texts.h"
#include "transfer/staged_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace zelvorn {
namespace {

using testing::Other_Device;
using testing::Step;

const QString CardIndex = QStringLiteral("e:") + Base_Movie_Dir;
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir;
const QString Copying = QStringLiteral("ファイルのコピー中です。");
const QString Moving = QStringLiteral("ファイルの移動中です。");
const QString Ended = QStringLiteral("終了しました。");
const QString Continue = QStringLiteral("引き続き処理を行いますか");
const QString Cancelled = QStringLiteral("ユーザーによるキャンセルのため処理を中断します。");
const QString Refreshed = QStringLiteral("not refreshed");
const QString LeftAtSource = QStringLiteral("転送先には移動しましたが、転送元のファイルを削除できませんでした: ");

// The test index file's size.
constexpr int64_t Index_Size = 305;

QString counted(const QString& text, int k, int n) { return text + QStringLiteral("( %1 / %2 )").arg(k).arg(n); }

// A pair in folder: an index file and a movie file whose bytes tell them apart.
void writePair(testing::TempDrives& drives, const QString& folder, const QString& base, int movieSize = 3000) {
    const QString movieFolder =
        folder == QStringLiteral("c:") + Base_Movie_Dir ? QStringLiteral("c:") + Movie_Data_Dir : folder;
    drives.writeFile(folder + QLatin1Char('\\') + base + QStringLiteral(".MAI"),
                     testing::indexFile(0x120, 0x124, 0x11F, base.toLatin1()));
    drives.writeFile(movieFolder + QLatin1Char('\\') + base + QStringLiteral(".MQV"),
                     QByteArray(movieSize, base.at(0).toLatin1()));
}

// c: and e: both hold the card folders; the source side shows sourceFolder, the destination side
// the card (cardOn) or e:\MOV. Rows whose names are given are selected. The free-space label is
// marked, to tell whether the run refreshed the window.
Tool_Win& showPairs(testing::FormFixture& t, const QString& sourceFolder, bool cardOn, const QStringList& selected) {
    auto& drives = t.drives;
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    drives.makeDir(CardIndex);
    drives.makeDir(CardMovie);
    drives.makeDir(QStringLiteral("e:\\MOV"));
    drives.workIn(QStringLiteral("c:\\"));
    Tool_Win& f = t.form();
    f.Form_Load();
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    if (!cardOn) f.Dir_Lb[1].setPath(QStringLiteral("e:\\MOV"));
    f.Dir_Lb[0].setPath(sourceFolder);
    for (int row = 0; row < f.List_Count; ++row)
        f.ListView1.setSelected(row, selected.contains(f.ListView1.text(row).chopped(4)));
    f.ListView1.click();
    f.lbl_DrvFsize.setCaption(Refreshed);
    return f;
}

class PairTransfer : public ::testing::Test, public testing::FormFixture {
protected:
    void writePair(const QString& folder, const QString& base, int movieSize = 3000) {
        zelvorn::writePair(drives, folder, base, movieSize);
    }
    Tool_Win& ready(const QString& sourceFolder, bool cardOn, const QStringList& selected) {
        Tool_Win& f = showPairs(*this, sourceFolder, cardOn, selected);
        QObject::connect(&f.lbl_sts, &Control::changed, [this, &f] { statuses << f.lbl_sts.caption(); });
        return f;
    }
    bool refreshed() { return form().lbl_DrvFsize.caption() != Refreshed; }
    void expectCopies(const QStringList& names) {
        for (const QString& n : names) {
            progress.expect(n + QStringLiteral(".MAI"), Index_Size);
            progress.expect(n + QStringLiteral(".MQV"), 3000);
        }
    }

    QStringList statuses;
};

TEST_F(PairTransfer, ACopyToTheCardPutsEachHalfInItsDeviceFolderAndRefreshes) {
    writePair(QStringLiteral("c:"), QStringLiteral("A"));
    writePair(QStringLiteral("c:"), QStringLiteral("B"));
    Tool_Win& f = ready(QStringLiteral("c:\\"), true, {QStringLiteral("A"), QStringLiteral("B")});
    expectCopies({QStringLiteral("A"), QStringLiteral("B")});

    f.cmdCopy.click();

    for (const char* base : {"A", "B"}) {
        const QString n = QLatin1String(base);
        EXPECT_EQ(drives.contents(CardIndex + QLatin1Char('\\') + n + QStringLiteral(".MAI")),
                  drives.contents(QStringLiteral("c:\\") + n + QStringLiteral(".MAI")));
        EXPECT_EQ(drives.contents(CardMovie + QLatin1Char('\\') + n + QStringLiteral(".MQV")),
                  QByteArray(3000, base[0]));
        EXPECT_TRUE(drives.exists(QStringLiteral("c:\\") + n + QStringLiteral(".MQV"))) << "a copy keeps its source";
    }
    EXPECT_EQ(statuses, (QStringList{counted(Copying, 1, 2), counted(Copying, 2, 2), Ended}));
    EXPECT_TRUE(refreshed());
}

TEST_F(PairTransfer, AMoveFromTheBaseDirectoryToAPlainFolderTakesTheMovieFromItsDataFolder) {
    writePair(QStringLiteral("c:") + Base_Movie_Dir, QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:") + Base_Movie_Dir, false, {QStringLiteral("A")});

    f.cmd_mov.click();

    EXPECT_EQ(drives.contents(QStringLiteral("e:\\MOV\\A.MQV")), QByteArray(3000, 'A'));
    EXPECT_TRUE(drives.exists(QStringLiteral("e:\\MOV\\A.MAI")));
    EXPECT_FALSE(drives.exists(QStringLiteral("c:") + Movie_Data_Dir + QStringLiteral("\\A.MQV")));
    EXPECT_FALSE(drives.exists(QStringLiteral("c:") + Base_Movie_Dir + QStringLiteral("\\A.MAI")));
    EXPECT_EQ(statuses, (QStringList{counted(Moving, 1, 1), Ended}));
    EXPECT_TRUE(refreshed());
    EXPECT_EQ(f.List_Count, 0) << "the refreshed list no longer holds the moved pair";
}

TEST_F(PairTransfer, APairWithoutMovieFileIsCountedAndSkipped) {
    for (const char* base : {"A", "B", "C"}) writePair(QStringLiteral("c:\\M"), QLatin1String(base));
    QFile::remove(drives.hostPath(QStringLiteral("c:\\M\\B.MQV")));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    expectCopies({QStringLiteral("A"), QStringLiteral("C")});

    f.cmdCopy.click();

    EXPECT_EQ(statuses, (QStringList{counted(Copying, 1, 3), counted(Copying, 2, 3), counted(Copying, 3, 3), Ended}));
    EXPECT_TRUE(drives.exists(CardMovie + QStringLiteral("\\C.MQV")));
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\B.MAI")));
    EXPECT_TRUE(refreshed());
}

TEST_F(PairTransfer, TheChecksBeforeARunStopItWithTheirMessageOrSilently) {
    writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {});
    // Nothing selected: a run that transfers nothing, ends and refreshes.
    f.cmdCopy.click();
    EXPECT_EQ(statuses, QStringList{Ended});
    EXPECT_TRUE(refreshed());

    // Both sides on one folder, by its name or by another letter for it.
    f.Drive_Lb[1].setDrive(QStringLiteral("c:"));
    f.Dir_Lb[1].setPath(QStringLiteral("c:\\M"));
    for (int row = 0; row < f.List_Count; ++row) f.ListView1.setSelected(row, true);
    f.ListView1.click();
    messages.expect(QStringLiteral("転送先のドライブまたはディレクトリを変更してください"), Title);
    f.cmdCopy.click();
    messages.verify();

    // Too little space comes first.
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), int64_t{1} << 42);
    f.ListView1.click();
    messages.expect(QStringLiteral("空容量が足りません"), Title);
    f.cmd_mov.click();
    messages.verify();
    EXPECT_EQ(statuses, QStringList{Ended}) << "no run started";
}

TEST_F(PairTransfer, TheSameFolderUnderAnotherLetterIsTheSameLocation) {
    testing::FormFixture two("ce");
    two.drives.makeDir(QStringLiteral("c:\\M"));
    DriveTable table = DriveTable::fromEntries(
        QStringLiteral("c=%1;e=%2")
            .arg(two.drives.hostPath(QStringLiteral("c:\\")), two.drives.hostPath(QStringLiteral("c:\\M"))),
        two.drives.files(), nullptr);
    table.setWorkingDirectory(two.drives.hostPath(QStringLiteral("c:\\")));
    Tool_Win f({table, two.messages, two.programEnd, two.fileSystem, two.dialogs, two.versionWindow, two.inPlace});
    two.messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    f.Form_Load();
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.chk_Select.setValue(1);
    two.messages.expect(QStringLiteral("転送先のドライブまたはディレクトリを変更してください"), Title);
    f.cmdCopy.click();
}

TEST_F(PairTransfer, FreeSpaceThatCannotBeReadStopsTheRunBeforeAnyFile) {
    writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {QStringLiteral("A")});
    drives.eject('e');
    messages.expect(NotReady, Error);
    f.cmdCopy.click();
    EXPECT_TRUE(statuses.isEmpty());
    drives.insert('e');
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\A.MAI")));
}

// The movie file fails: the index file is taken back, an older one it replaced comes back, and
// the user chooses whether the run goes on.
struct FailedMovieCase {
    const char* name;
    Operation operation;
    bool older;  // the card holds an older index file A, which the user agrees to replace
    bool goOn;   // the answer to going on
};

void PrintTo(const FailedMovieCase& c, std::ostream* out) { *out << c.name; }

class FailedMovieFile : public ::testing::TestWithParam<FailedMovieCase>, public testing::FormFixture {};

TEST_P(FailedMovieFile, LeavesTheDestinationAsItWas) {
    const FailedMovieCase& c = GetParam();
    const QByteArray olderIndex("an older pair's index file");
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("B"));
    if (c.older) drives.writeFile(CardIndex + QStringLiteral("\\A.MAI"), olderIndex);
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B")});

    // A's movie file cannot be written on the card; B goes through when the run goes on.
    const bool renames = c.operation == Operation::Move;  // c: and e: share a file system
    fileSystem.failStepOn(renames ? Step::Rename : Step::CreateNew, EIO, workingFileName(QStringLiteral("A.MQV")));
    if (c.older) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
    if (!renames) progress.expect(QStringLiteral("A.MAI"), Index_Size);
    messages.expect(failureText(c.operation, CardMovie + QStringLiteral("\\A.MQV"), Cause::DeviceError, EIO), Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, c.goOn ? MessageAnswer::Yes : MessageAnswer::No);
    if (c.goOn && !renames) {
        progress.expect(QStringLiteral("B.MAI"), Index_Size);
        progress.expect(QStringLiteral("B.MQV"), 3000);
    }

    f.cmdCopy.setEnabled(true);
    (renames ? f.cmd_mov : f.cmdCopy).click();

    messages.verify();
    EXPECT_EQ(drives.exists(CardIndex + QStringLiteral("\\A.MAI")), c.older);
    if (c.older) {
        EXPECT_EQ(drives.contents(CardIndex + QStringLiteral("\\A.MAI")), olderIndex) << "the older index file is back";
    }
    EXPECT_TRUE(drives.exists(QStringLiteral("c:\\M\\A.MAI"))) << "the source keeps its index file";
    EXPECT_TRUE(drives.exists(QStringLiteral("c:\\M\\A.MQV")));
    EXPECT_EQ(drives.exists(CardMovie + QStringLiteral("\\B.MQV")), c.goOn);
    EXPECT_EQ(f.lbl_sts.caption(), Ended);
    EXPECT_EQ(f.lbl_DrvFsize.caption() != Refreshed, c.goOn) << "refreshed only after a whole run";
    EXPECT_EQ(drives.hiddenFiles(CardIndex), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    TheRunGoesOnOrNot, FailedMovieFile,
    ::testing::Values(FailedMovieCase{"ACopyGoingOn", Operation::Copy, false, true},
                      FailedMovieCase{"ACopyStopping", Operation::Copy, false, false},
                      FailedMovieCase{"ACopyOntoAnOlderIndexFileGoingOn", Operation::Copy, true, true},
                      FailedMovieCase{"ACopyOntoAnOlderIndexFileStopping", Operation::Copy, true, false},
                      FailedMovieCase{"AMoveGoingOn", Operation::Move, false, true},
                      FailedMovieCase{"AMoveStopping", Operation::Move, false, false},
                      FailedMovieCase{"AMoveOntoAnOlderIndexFileGoingOn", Operation::Move, true, true},
                      FailedMovieCase{"AMoveOntoAnOlderIndexFileStopping", Operation::Move, true, false}),
    [](const ::testing::TestParamInfo<FailedMovieCase>& row) { return std::string(row.param.name); });

// A cancel at the movie file ends the run and takes the pair's index file back, so that no half
// pair stays: a new pair leaves nothing, a pair that was to replace an older one leaves that one.
struct CancelCase {
    const char* name;
    Operation operation;
    bool older;  // the card holds an older pair A: the movie file's replace question is cancelled
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class CancelledMovieFile : public ::testing::TestWithParam<CancelCase>, public testing::FormFixture {};

TEST_P(CancelledMovieFile, EndsTheRunAndTakesItsIndexFileBack) {
    const CancelCase& c = GetParam();
    const QByteArray olderIndex("an older pair's index file"), olderMovie("an older pair's movie file");
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("B"));
    if (c.older) {
        drives.writeFile(CardIndex + QStringLiteral("\\A.MAI"), olderIndex);
        drives.writeFile(CardMovie + QStringLiteral("\\A.MQV"), olderMovie);
    }
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B")});

    const bool move = c.operation == Operation::Move;
    if (c.older) {
        questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
        questions.expect(QuestionKind::ReplaceFile, Answer::Cancel);
    }
    if (!move) progress.expect(QStringLiteral("A.MAI"), Index_Size);
    if (!c.older) progress.expect(QStringLiteral("A.MQV"), 3000, 0);
    messages.expect(Cancelled, Title);

    f.cmdCopy.setEnabled(true);
    (move ? f.cmd_mov : f.cmdCopy).click();

    messages.verify();
    EXPECT_EQ(f.lbl_sts.caption(), counted(move ? Moving : Copying, 1, 2)) << "the status line keeps its count";
    EXPECT_EQ(drives.contents(CardIndex + QStringLiteral("\\A.MAI")), c.older ? olderIndex : QByteArray("(missing)"));
    EXPECT_EQ(drives.contents(CardMovie + QStringLiteral("\\A.MQV")), c.older ? olderMovie : QByteArray("(missing)"));
    EXPECT_TRUE(drives.exists(QStringLiteral("c:\\M\\A.MAI"))) << "the source keeps its index file";
    EXPECT_TRUE(drives.exists(QStringLiteral("c:\\M\\A.MQV")));
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\B.MAI")));
    EXPECT_EQ(drives.hiddenFiles(CardIndex), QStringList());
    EXPECT_EQ(f.lbl_DrvFsize.caption(), Refreshed);
}

INSTANTIATE_TEST_SUITE_P(InItsProgressOrItsQuestion, CancelledMovieFile,
                         ::testing::Values(CancelCase{"ACopyCancelledInItsProgress", Operation::Copy, false},
                                           CancelCase{"ACopyOntoAnOlderPair", Operation::Copy, true},
                                           CancelCase{"AMoveOntoAnOlderPair", Operation::Move, true}),
                         [](const ::testing::TestParamInfo<CancelCase>& row) { return std::string(row.param.name); });

// What a pair's step decides for the run, pair A of two: an index file that fails at its source or
// is cancelled skips its pair with no word of the program's own, and the run goes on and is
// refreshed; a movie file's cancel ends the run; a movie file that fails, or an index file that
// the destination's drive refuses, asks whether to go on.
struct StepCase {
    const char* name;
    std::function<void(testing::FormFixture&)> plant;  // the step's fault and the answers it gets
    bool runEnds;                                      // B is not reached and nothing is refreshed
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class StepOutcome : public ::testing::TestWithParam<StepCase>, public testing::FormFixture {};

// Pair A's index file cannot be made on the card; the run asks whether to go on, and goes.
std::function<void(testing::FormFixture&)> cardRefusesIndexFile(int err, Cause cause) {
    return [err, cause](testing::FormFixture& at) {
        at.fileSystem.failStepOn(Step::CreateNew, err, workingFileName(QStringLiteral("A.MAI")));
        at.messages.expect(failureText(Operation::Copy, CardIndex + QStringLiteral("\\A.MAI"), cause, err),
                           testing::FormFixture::Title);
        at.messages.expect(Continue, testing::FormFixture::Title, MessageButtons::YesNo, MessageAnswer::Yes);
    };
}

TEST_P(StepOutcome, SkipsThePairGoesOnOrEndsTheRun) {
    const StepCase& c = GetParam();
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("B"));
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B")});
    c.plant(*this);
    if (!c.runEnds) progress.expect(QStringLiteral("B.MAI"), Index_Size).expect(QStringLiteral("B.MQV"), 3000);

    f.cmdCopy.click();

    messages.verify();
    questions.verify();
    progress.verify();
    EXPECT_FALSE(drives.exists(CardMovie + QStringLiteral("\\A.MQV")) &&
                 drives.contents(CardMovie + QStringLiteral("\\A.MQV")) == QByteArray(3000, 'A'))
        << "pair A stayed where it was";
    EXPECT_EQ(drives.exists(CardIndex + QStringLiteral("\\B.MAI")), !c.runEnds);
    EXPECT_EQ(drives.contents(CardMovie + QStringLiteral("\\B.MQV")) == QByteArray(3000, 'B'), !c.runEnds);
    EXPECT_EQ(f.lbl_sts.caption(), c.runEnds ? counted(Copying, 1, 2) : Ended);
    EXPECT_EQ(f.lbl_DrvFsize.caption() != Refreshed, !c.runEnds) << "refreshed only after a whole run";
    EXPECT_EQ(drives.hiddenFiles(CardIndex) + drives.hiddenFiles(CardMovie), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    OfACopy, StepOutcome,
    ::testing::Values(
        StepCase{"AnIndexFileCancelledAtItsReplaceQuestion",
                 [](testing::FormFixture& at) {
                     at.drives.writeFile(CardIndex + QStringLiteral("\\A.MAI"), "an older index file");
                     at.drives.writeFile(CardMovie + QStringLiteral("\\A.MQV"), "an older movie file");
                     at.questions.expect(QuestionKind::ReplaceFile, Answer::Cancel);
                 },
                 false},
        StepCase{"AnIndexFileAnsweredNoAtTheFolderQuestion",
                 [](testing::FormFixture& at) {
                     QDir().rmdir(at.drives.hostPath(CardIndex));
                     at.questions.expect(QuestionKind::CreateFolder, Answer::No)
                         .expect(QuestionKind::CreateFolder, Answer::Yes);
                 },
                 false},
        StepCase{"AnIndexFileCancelledInItsProgress",
                 [](testing::FormFixture& at) { at.progress.expect(QStringLiteral("A.MAI"), Index_Size, 0); }, false},
        StepCase{"AnIndexFileFailingAtTheSource",
                 [](testing::FormFixture& at) {
                     at.fileSystem.failStepOn(Step::OpenForReading, EIO, "A.MAI");
                     at.messages.expect(
                         failureText(Operation::Copy, QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, EIO),
                         testing::FormFixture::Title);
                 },
                 false},
        // A card that refuses to be written, fails or is full fails every pair after it: the user
        // may stop there.
        StepCase{"AnIndexFileTheCardRefuses", cardRefusesIndexFile(EROFS, Cause::ReadOnly), false},
        StepCase{"AnIndexFileOnAFailingCard", cardRefusesIndexFile(EIO, Cause::DeviceError), false},
        StepCase{"AnIndexFileOnAFullCard", cardRefusesIndexFile(ENOSPC, Cause::NoRoom), false},
        StepCase{"AMovieFileCancelled",
                 [](testing::FormFixture& at) {
                     at.progress.expect(QStringLiteral("A.MAI"), Index_Size).expect(QStringLiteral("A.MQV"), 3000, 0);
                     at.messages.expect(Cancelled, testing::FormFixture::Title);
                 },
                 true},
        StepCase{"AMovieFileFailing",
                 [](testing::FormFixture& at) {
                     at.fileSystem.failStepOn(Step::CreateNew, EIO, workingFileName(QStringLiteral("A.MQV")));
                     at.progress.expect(QStringLiteral("A.MAI"), Index_Size);
                     at.messages.expect(
                         failureText(Operation::Copy, CardMovie + QStringLiteral("\\A.MQV"), Cause::DeviceError, EIO),
                         testing::FormFixture::Title);
                     at.messages.expect(Continue, testing::FormFixture::Title, MessageButtons::YesNo,
                                        MessageAnswer::Yes);
                 },
                 false}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return std::string(row.param.name); });

// A move off a write-protected card could never remove a source: it fails every pair the same
// way, so the first failure asks whether to go on, and No ends the run there.
TEST(PairTransferOffAWriteProtectedCard, AMoveAsksAfterItsFirstPairWhetherToGoOn) {
    testing::FormFixture t;
    for (const char* base : {"A", "B"}) writePair(t.drives, QStringLiteral("c:\\M"), QLatin1String(base));
    Tool_Win& f = showPairs(t, QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B")});
    t.fileSystem.pretendReadOnly(QFile::encodeName(t.drives.hostPath(QStringLiteral("c:\\M"))));
    t.messages.expect(failureText(Operation::Move, QStringLiteral("c:\\M\\A.MAI"), Cause::ReadOnly, EROFS),
                      testing::FormFixture::Title);
    t.messages.expect(Continue, testing::FormFixture::Title, MessageButtons::YesNo, MessageAnswer::No);

    f.cmd_mov.click();

    t.messages.verify();
    EXPECT_EQ(f.lbl_sts.caption(), Ended);
    for (const char* file : {"c:\\M\\A.MAI", "c:\\M\\A.MQV", "c:\\M\\B.MAI", "c:\\M\\B.MQV"})
        EXPECT_TRUE(t.drives.exists(QLatin1String(file))) << file;
    EXPECT_FALSE(t.drives.exists(CardIndex + QStringLiteral("\\A.MAI")));
}

// A move across file systems removes its source only once the pair is whole on the card, index
// file first. A source index file that cannot go takes the pair back off the card: the move fails
// whole. A source movie file that cannot go leaves the pair whole on the card, and says which file
// stayed behind.
struct StuckSourceCase {
    const char* name;
    const char* stuck;  // the source file that cannot be removed, on the host
    QString shown;      // and as the message names it
    bool onCard;        // where the whole pair is afterwards
};

void PrintTo(const StuckSourceCase& c, std::ostream* out) { *out << c.name; }

class StuckSource : public ::testing::TestWithParam<StuckSourceCase>, public testing::FormFixture {};

TEST_P(StuckSource, FailsTheMoveWholeOrLeavesThePairWholeOnTheCard) {
    const StuckSourceCase& c = GetParam();
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    fileSystem.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
    fileSystem.failStepOn(Step::Remove, EACCES, c.stuck);
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A")});
    progress.expect(QStringLiteral("A.MAI"), Index_Size);
    progress.expect(QStringLiteral("A.MQV"), 3000);
    messages.expect(c.onCard ? LeftAtSource + c.shown + failureCause(Cause::AccessDenied, EACCES)
                             : failureText(Operation::Move, c.shown, Cause::AccessDenied, EACCES),
                    Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);

    f.cmd_mov.click();

    messages.verify();
    EXPECT_EQ(drives.exists(CardIndex + QStringLiteral("\\A.MAI")), c.onCard);
    EXPECT_EQ(drives.exists(CardMovie + QStringLiteral("\\A.MQV")), c.onCard);
    EXPECT_EQ(drives.exists(QStringLiteral("c:\\M\\A.MAI")), !c.onCard) << "the index file in one place";
    EXPECT_TRUE(drives.contents(QStringLiteral("c:\\M\\A.MQV")) == QByteArray(3000, 'A'));
    EXPECT_EQ(drives.hiddenFiles(CardIndex) + drives.hiddenFiles(CardMovie), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    AMoveAcrossFileSystems, StuckSource,
    ::testing::Values(StuckSourceCase{"TheIndexFileCannotGo", "/c/M/A.MAI", QStringLiteral("c:\\M\\A.MAI"), false},
                      StuckSourceCase{"TheMovieFileCannotGo", "/c/M/A.MQV", QStringLiteral("c:\\M\\A.MQV"), true}),
    [](const ::testing::TestParamInfo<StuckSourceCase>& row) { return std::string(row.param.name); });

// A card pulled out while a pair is written is told once, as a card that is not ready, and the
// run asks whether to go on; the pair's staged index file went with the card, and nothing else is
// said of it. The next run onto the card clears what was left.
TEST_F(PairTransfer, ACardPulledOutDuringAPairIsToldOnce) {
    writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {QStringLiteral("A")});
    fileSystem.beforeStepOn(Step::Rename, workingFileName(QStringLiteral("A.MQV")), [this] { drives.eject('e'); });
    expectCopies({QStringLiteral("A")});
    messages.expect(failureText(Operation::Copy, CardMovie + QStringLiteral("\\A.MQV"), Cause::NotReady, 0), Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);

    f.cmdCopy.click();

    messages.verify();
    drives.insert('e');
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\A.MAI")));
    expectCopies({QStringLiteral("A")});
    f.cmdCopy.click();
    EXPECT_TRUE(drives.exists(CardIndex + QStringLiteral("\\A.MAI")));
    EXPECT_EQ(drives.hiddenFiles(CardIndex) + drives.hiddenFiles(CardMovie), QStringList());
}

// A move within a card's FAT over an older pair goes by renames: once the movie file has replaced
// the older one the pair only goes forward, and a folder flush that failed on the way does not make
// a pair that arrived whole a failure: the message says it was moved, not surely written.
TEST(PairTransferWithinACard, AMoveThatArrivedWholeIsNotToldAsFailed) {
    testing::FormFixture t;
    zelvorn::writePair(t.drives, QStringLiteral("e:\\X"), QStringLiteral("A"));
    t.drives.writeFile(CardIndex + QStringLiteral("\\A.MAI"), "an older index file");
    t.drives.writeFile(CardMovie + QStringLiteral("\\A.MQV"), "an older movie file");
    t.fileSystem.pretendFat(QFile::encodeName(t.drives.hostPath(QStringLiteral("e:\\"))));
    // FAT keeps one name a file: the movie file goes by a rename too.
    t.fileSystem.failStep(Step::Link, EPERM);
    t.fileSystem.failStepOn(Step::SyncFolder, EIO, "MQ_ROOT/100MQV01");
    t.questions.expect(QuestionKind::ReplaceFile, Answer::Yes).expect(QuestionKind::ReplaceFile, Answer::Yes);
    t.messages.expect(
        doneUnflushedText(Operation::Move, CardMovie + QStringLiteral("\\A.MQV"), Cause::DeviceError, EIO), t.Title);
    t.messages.expect(Continue, t.Title, MessageButtons::YesNo, MessageAnswer::No);
    testing::StatusWindow window;
    testing::TestHost host(t.messages, t.questions, t.progress, window);

    PairTransferRun({t.drives.table(), t.fileSystem, t.questions, t.progress}, host)
        .run({.operation = Operation::Move,
              .sourceDrive = QStringLiteral("e:"),
              .sourceFolder = QStringLiteral("\\X"),
              .destinationDrive = QStringLiteral("e:"),
              .destinationFolder = Base_Movie_Dir,
              .rows = {{QStringLiteral("A.MAI"), true}},
              .selectedCount = 1});

    t.messages.verify();
    EXPECT_EQ(t.drives.contents(CardMovie + QStringLiteral("\\A.MQV")), QByteArray(3000, 'A'));
    EXPECT_NE(t.drives.contents(CardIndex + QStringLiteral("\\A.MAI")), QByteArray("an older index file"));
    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\X\\A.MAI")));
    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\X\\A.MQV")));
}

// A rename takes the name out of its source's folder as well: where that folder cannot be flushed,
// the source's leaving stays in doubt, whether the pair arrived or the file was taken back. Within
// one file system the index file always goes by a rename; the movie file does where it cannot have
// a second name.
struct RenamedSourceCase {
    const char* name;
    bool linkFails;
    Role renamed;     // the source whose folder flush fails
    QString message;  // the pair's one message
};

void PrintTo(const RenamedSourceCase& c, std::ostream* out) { *out << c.name; }

class RenamedSourceFlush : public ::testing::TestWithParam<RenamedSourceCase>, public testing::FormFixture {};

TEST_P(RenamedSourceFlush, LeavesTheSourceInDoubt) {
    const RenamedSourceCase& c = GetParam();
    zelvorn::writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    drives.makeDir(CardIndex);
    drives.makeDir(CardMovie);
    if (c.linkFails) fileSystem.failStep(Step::Link, EPERM);
    fileSystem.failStepOn(Step::SyncFolder, EIO, "/c/M");
    messages.expect(c.message, Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);
    testing::StatusWindow window;
    testing::TestHost host(messages, questions, progress, window);
    PairTransferRun run({drives.table(), fileSystem, questions, progress}, host);

    run.run({.operation = Operation::Move,
             .sourceDrive = QStringLiteral("c:"),
             .sourceFolder = QStringLiteral("\\M"),
             .destinationDrive = QStringLiteral("e:"),
             .destinationFolder = Base_Movie_Dir,
             .rows = {{QStringLiteral("A.MAI"), true}},
             .selectedCount = 1});

    messages.verify();
    ASSERT_EQ(run.outcomes().size(), 1u);
    EXPECT_EQ(run.outcomes().front().find(c.renamed)->place, Place::InDoubt);
}

INSTANTIATE_TEST_SUITE_P(
    AMoveWithinOneFileSystem, RenamedSourceFlush,
    ::testing::Values(
        // The pair arrived whole; the movie file still has its source's name beside its new one.
        RenamedSourceCase{"TheIndexFile", false, Role::SourceIndex,
                          doneUnflushedText(Operation::Move, QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, EIO) +
                              QLatin1Char('\r') + sourceKeptLine(QStringLiteral("c:\\M\\A.MQV"))},
        // The movie file commits first, and goes back before its index file moves.
        RenamedSourceCase{"TheMovieFileThatCannotBeLinked", true, Role::SourceMovie,
                          failureText(Operation::Move, QStringLiteral("c:\\M\\A.MQV"), Cause::DeviceError, EIO)}),
    [](const ::testing::TestParamInfo<RenamedSourceCase>& c) { return std::string(c.param.name); });

// A source drive that went fails every pair after it: after its one not-ready message the run asks
// whether to go on, with the guard ticked (after message 4) or not, and No ends the run there.
TEST_F(PairTransfer, ASourceDriveThatWentLetsTheUserStopAfterItsFirstPair) {
    for (const bool guard : {false, true}) {
        SCOPED_TRACE(guard ? "guard ticked" : "guard off");
        testing::FormFixture fixture;
        zelvorn::writePair(fixture.drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
        zelvorn::writePair(fixture.drives, QStringLiteral("c:\\M"), QStringLiteral("B"));
        Tool_Win& f = showPairs(fixture, QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B")});
        f.chk_mqv.setValue(guard ? 1 : 0);
        fixture.drives.eject('c');
        if (guard) {
            // The selection's total first, then the pair's own look at its movie file.
            for (const char* file : {"c:\\M\\A.MAI", "c:\\M\\A.MQV", "c:\\M\\B.MAI", "c:\\M\\B.MQV"})
                fixture.messages.expect(testing::FormFixture::missingFile(QString::fromLatin1(file)), Title);
            fixture.messages.expect(testing::FormFixture::missingFile(QStringLiteral("c:\\M\\A.MQV")), Title);
        }
        fixture.messages.expect(failureText(Operation::Copy, QStringLiteral("c:\\M\\A.MAI"), Cause::NotReady, 0),
                                Title);
        fixture.messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);

        f.cmdCopy.click();

        fixture.messages.verify();
        EXPECT_EQ(f.lbl_sts.caption(), Ended);
        EXPECT_FALSE(fixture.drives.exists(CardIndex + QStringLiteral("\\B.MAI")));
    }
}

// What a crash leaves depends on the order of the steps that make a file durable: each half's data
// is flushed before it takes its name, the movie file's name is flushed in its folder before the
// index file takes its own, and a move's source goes only after that, index file first.
const QString JournalIndex = QStringLiteral("e/PALM/PROGRAMS/RadavUzavod/100MQV01");
const QString JournalMovie = QStringLiteral("e/MQ_ROOT/100MQV01");
const QString WorkingIndex = QFile::decodeName(workingFileName(QStringLiteral("A.MAI")));
const QString WorkingMovie = QFile::decodeName(workingFileName(QStringLiteral("A.MQV")));
const QStringList Staged{
    QStringLiteral("sync /%1/%2").arg(JournalIndex, WorkingIndex),
    QStringLiteral("sync /%1/%2").arg(JournalMovie, WorkingMovie),
    QStringLiteral("rename /%1/%2 -> /%1/A.MQV").arg(JournalMovie, WorkingMovie),
    QStringLiteral("syncFolder /%1").arg(JournalMovie),
    QStringLiteral("rename /%1/%2 -> /%1/A.MAI").arg(JournalIndex, WorkingIndex),
    QStringLiteral("syncFolder /%1").arg(JournalIndex),
};
const QStringList SourceGoes{
    QStringLiteral("remove /c/M/A.MAI"),
    QStringLiteral("syncFolder /c/M"),
    QStringLiteral("remove /c/M/A.MQV"),
    QStringLiteral("syncFolder /c/M"),
};

struct DurableCase {
    const char* name;
    Operation operation;
    bool acrossFileSystems;
    QStringList journal;
};

void PrintTo(const DurableCase& c, std::ostream* out) { *out << c.name; }

class DurableSteps : public ::testing::TestWithParam<DurableCase>, public testing::FormFixture {};

TEST_P(DurableSteps, EachHalfIsDurableBeforeTheNextStepAndTheIndexFileComesLast) {
    const DurableCase& c = GetParam();
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    if (c.acrossFileSystems) {
        fileSystem.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
        progress.expect(QStringLiteral("A.MAI"), Index_Size);
        progress.expect(QStringLiteral("A.MQV"), 3000);
    }
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A")});

    (c.operation == Operation::Move ? f.cmd_mov : f.cmdCopy).click();

    const QByteArray root = QFile::encodeName(QFileInfo(drives.hostPath(QStringLiteral("c:\\"))).path());
    EXPECT_EQ(fileSystem.journal(root), c.journal);
    EXPECT_TRUE(drives.contents(CardMovie + QStringLiteral("\\A.MQV")) == QByteArray(3000, 'A'));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DurableSteps,
    ::testing::Values(DurableCase{"ACopy", Operation::Copy, true, Staged},
                      DurableCase{"AMoveAcrossFileSystems", Operation::Move, true, Staged + SourceGoes},
                      // The movie file has both names until the index file has moved.
                      DurableCase{"AMoveWithinOneFileSystem",
                                  Operation::Move,
                                  false,
                                  {
                                      QStringLiteral("link /c/M/A.MQV -> /%1/%2").arg(JournalMovie, WorkingMovie),
                                      QStringLiteral("rename /%1/%2 -> /%1/A.MQV").arg(JournalMovie, WorkingMovie),
                                      QStringLiteral("syncFolder /%1").arg(JournalMovie),
                                      QStringLiteral("rename /c/M/A.MAI -> /%1/A.MAI").arg(JournalIndex),
                                      QStringLiteral("syncFolder /%1").arg(JournalIndex),
                                      QStringLiteral("syncFolder /c/M"),
                                      QStringLiteral("remove /c/M/A.MQV"),
                                      QStringLiteral("syncFolder /c/M"),
                                  }}),
    [](const ::testing::TestParamInfo<DurableCase>& row) { return std::string(row.param.name); });

// A card that fills up in the middle of the third of five movies: the first two pairs are whole
// on the card, the third has neither file under its name, and No leaves the rest untouched.
TEST_F(PairTransfer, ACardThatFillsUpMidwayKeepsTheWholePairsAndNoHalfOne) {
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                            QStringLiteral("E")};
    constexpr int movieSize = 3 << 20;
    for (const QString& n : names) writePair(QStringLiteral("c:\\M"), n, movieSize);
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, names);
    fileSystem.failDataAfter(3 * Index_Size + 2 * movieSize + movieSize / 2, ENOSPC);
    for (const QString& n : names.mid(0, 3)) {
        progress.expect(n + QStringLiteral(".MAI"), Index_Size);
        progress.expect(n + QStringLiteral(".MQV"), movieSize);
    }
    messages.expect(failureText(Operation::Copy, CardMovie + QStringLiteral("\\C.MQV"), Cause::NoRoom, ENOSPC), Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);

    f.cmdCopy.click();

    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        const bool whole = n == QStringLiteral("A") || n == QStringLiteral("B");
        EXPECT_EQ(drives.exists(CardIndex + QLatin1Char('\\') + n + QStringLiteral(".MAI")), whole);
        EXPECT_EQ(drives.exists(CardMovie + QLatin1Char('\\') + n + QStringLiteral(".MQV")), whole);
        if (whole) {
            EXPECT_TRUE(drives.contents(CardMovie + QLatin1Char('\\') + n + QStringLiteral(".MQV")) ==
                        QByteArray(movieSize, n.at(0).toLatin1()));
        }
        EXPECT_TRUE(drives.contents(QStringLiteral("c:\\M\\") + n + QStringLiteral(".MQV")) ==
                    QByteArray(movieSize, n.at(0).toLatin1()))
            << "the source as it was";
    }
    for (const QString& folder : {CardIndex, CardMovie})
        EXPECT_EQ(QDir(drives.hostPath(folder)).entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::Files),
                  QStringList());
    EXPECT_EQ(statuses, (QStringList{counted(Copying, 1, 5), counted(Copying, 2, 5), counted(Copying, 3, 5), Ended}));
    EXPECT_FALSE(refreshed());
}

// A worn card's error after a file took its name, or at a move's source: nothing is lost, no index
// file stays without its movie file, and the pair's one message says what was left where.
struct ErrorCase {
    const char* name;
    Operation kind;
    bool olderPair = false;  // the card holds an older pair A, which the user agrees to replace
    std::vector<std::tuple<Step, QByteArray>> faults;  // each fails once with EIO
    QString message;                                   // the pair's one message
    bool indexOnCard = false;                          // A's new files on the card afterwards
    bool movieOnCard = false;
    bool sourceIndexStays = true;
    bool olderPairStays = false;  // the older pair whole on the card afterwards
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

const QString CardIndexA = CardIndex + QStringLiteral("\\A.MAI");
const QString CardMovieA = CardMovie + QStringLiteral("\\A.MQV");

class PairErrors : public ::testing::TestWithParam<ErrorCase>, public testing::FormFixture {};

TEST_P(PairErrors, LoseNothingAndSayWhatWasLeftWhere) {
    const ErrorCase& c = GetParam();
    writePair(drives, QStringLiteral("c:\\M"), QStringLiteral("A"));
    if (c.olderPair) {
        drives.writeFile(CardIndexA, "an older index file");
        drives.writeFile(CardMovieA, "an older movie file");
        questions.expect(QuestionKind::ReplaceFile, Answer::Yes).expect(QuestionKind::ReplaceFile, Answer::Yes);
    }
    // The card is another file system: a move copies, then removes its source.
    fileSystem.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
    for (const auto& [step, part] : c.faults) fileSystem.failStepOn(step, EIO, part);
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {QStringLiteral("A")});
    progress.expect(QStringLiteral("A.MAI"), Index_Size);
    progress.expect(QStringLiteral("A.MQV"), 3000);
    messages.expect(c.message, Title);
    messages.expect(Continue, Title, MessageButtons::YesNo, MessageAnswer::No);

    (c.kind == Operation::Move ? f.cmd_mov : f.cmdCopy).click();

    messages.verify();
    const QByteArray newIndex = drives.contents(QStringLiteral("c:\\M\\A.MAI"));
    EXPECT_EQ(drives.exists(CardIndexA), c.indexOnCard || c.olderPairStays);
    EXPECT_EQ(drives.contents(CardMovieA) == QByteArray(3000, 'A'), c.movieOnCard);
    if (c.olderPairStays) {
        EXPECT_EQ(drives.contents(CardIndexA), QByteArray("an older index file"));
        EXPECT_EQ(drives.contents(CardMovieA), QByteArray("an older movie file"));
    }
    EXPECT_EQ(drives.exists(QStringLiteral("c:\\M\\A.MAI")), c.sourceIndexStays);
    EXPECT_TRUE(drives.contents(QStringLiteral("c:\\M\\A.MQV")) == QByteArray(3000, 'A')) << "the source's movie file";
    EXPECT_EQ(drives.hiddenFiles(CardIndex) + drives.hiddenFiles(CardMovie), QStringList());
}

const QByteArray IndexFolder = "RadavUzavod/100MQV01";

INSTANTIATE_TEST_SUITE_P(
    AfterANameWasGiven, PairErrors,
    ::testing::Values(
        // The source's index file went, but not surely: its movie file stays, and so does the pair on the card.
        ErrorCase{.name = "AMoveWhoseSourceFolderFlushFailsAfterTheIndexFileWent",
                  .kind = Operation::Move,
                  .faults = {{Step::SyncFolder, "/c/M"}},
                  .message = sourceRemovalInDoubtText(QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, EIO) +
                             QLatin1Char('\r') + sourceKeptLine(QStringLiteral("c:\\M\\A.MQV")),
                  .indexOnCard = true,
                  .movieOnCard = true,
                  .sourceIndexStays = false},
        // The index file took its name: it goes first, and its movie file only once that is flushed.
        ErrorCase{.name = "ACopyWhoseIndexFolderFlushFailsAfterTheRename",
                  .kind = Operation::Copy,
                  .faults = {{Step::SyncFolder, IndexFolder}},
                  .message = failureText(Operation::Copy, CardIndexA, Cause::DeviceError, EIO)},
        ErrorCase{
            .name = "ATakeBackWhoseRemovalFailsIsTold",
            .kind = Operation::Copy,
            .faults = {{Step::Rename, workingFileName(QStringLiteral("A.MAI"))}, {Step::Remove, "100MQV01/A.MQV"}},
            .message = failureText(Operation::Copy, CardIndexA, Cause::DeviceError, EIO) + QLatin1Char('\r') +
                       notPutBackLine(CardMovieA),
            .movieOnCard = true},
        // Its take-back failed, so the pair is whole on the card: it was copied, not surely written.
        ErrorCase{.name = "AnIndexFileThatCannotBeTakenBackKeepsItsMovieFile",
                  .kind = Operation::Copy,
                  .faults = {{Step::SyncFolder, IndexFolder}, {Step::Remove, "100MQV01/A.MAI"}},
                  .message = doneUnflushedText(Operation::Copy, CardIndexA, Cause::DeviceError, EIO),
                  .indexOnCard = true,
                  .movieOnCard = true},
        // Taken back, but not surely: the movie file stays until its index file's leaving is on the disk.
        ErrorCase{.name = "AnIndexFileWhoseTakeBackIsInDoubtKeepsItsMovieFile",
                  .kind = Operation::Copy,
                  .faults = {{Step::SyncFolder, IndexFolder}, {Step::SyncFolder, IndexFolder}},
                  .message = failureText(Operation::Copy, CardIndexA, Cause::DeviceError, EIO) + QLatin1Char('\r') +
                             takeBackInDoubtLine(CardIndexA) + QLatin1Char('\r') + keptForIndexLine(CardMovieA),
                  .movieOnCard = true},
        // A replace goes forward once the older movie file is gone: the new pair is whole, though its
        // movie folder's first flush failed.
        ErrorCase{.name = "ACopyOverAnOlderPairWhoseMovieFolderFlushFailsOnce",
                  .kind = Operation::Copy,
                  .olderPair = true,
                  .faults = {{Step::SyncFolder, "MQ_ROOT/100MQV01"}},
                  .message = doneUnflushedText(Operation::Copy, CardMovieA, Cause::DeviceError, EIO),
                  .indexOnCard = true,
                  .movieOnCard = true},
        // The older index file stepped aside before the new movie file took its name, and stays away:
        // the card holds the new movie file alone, never beside the older index file.
        ErrorCase{.name = "AReplaceWhoseIndexFileCannotTakeItsName",
                  .kind = Operation::Copy,
                  .olderPair = true,
                  .faults = {{Step::Rename, workingFileName(QStringLiteral("A.MAI"))}},
                  .message = failureText(Operation::Copy, CardIndexA, Cause::DeviceError, EIO) + QLatin1Char('\r') +
                             replacedMovieLine(CardMovieA) + QLatin1Char('\r') + olderIndexRemovedLine(CardIndexA),
                  .movieOnCard = true},
        ErrorCase{.name = "AMoveOverAnOlderPairWhoseIndexFileCannotTakeItsName",
                  .kind = Operation::Move,
                  .olderPair = true,
                  .faults = {{Step::Rename, workingFileName(QStringLiteral("A.MAI"))}},
                  .message = failureText(Operation::Move, CardIndexA, Cause::DeviceError, EIO) + QLatin1Char('\r') +
                             replacedMovieLine(CardMovieA) + QLatin1Char('\r') +
                             sourceIndexKeptLine(QStringLiteral("c:\\M\\A.MAI")) + QLatin1Char('\r') +
                             olderIndexRemovedLine(CardIndexA),
                  .movieOnCard = true},
        // Nothing new took a name: the older index file comes back, and the older pair is whole.
        ErrorCase{.name = "AReplaceWhoseMovieFileCannotTakeItsNameKeepsTheOlderPair",
                  .kind = Operation::Copy,
                  .olderPair = true,
                  .faults = {{Step::Rename, workingFileName(QStringLiteral("A.MQV"))}},
                  .message = failureText(Operation::Copy, CardMovieA, Cause::DeviceError, EIO),
                  .olderPairStays = true},
        ErrorCase{.name = "AReplaceWhoseOlderIndexFileCannotStepAsideKeepsTheOlderPair",
                  .kind = Operation::Move,
                  .olderPair = true,
                  .faults = {{Step::Rename, "100MQV01/A.MAI"}},
                  .message = failureText(Operation::Move, CardIndexA, Cause::DeviceError, EIO),
                  .olderPairStays = true}),
    [](const ::testing::TestParamInfo<ErrorCase>& c) { return std::string(c.param.name); });

// Every name the disk takes has room for the working name beside it, whatever its length: 255
// bytes is the most ext4 and tmpfs take in a name, and 80 kanji are 240 bytes. A copy stages both
// halves under working names; a move within one file system stages its movie file under one.
struct LongNameCase {
    const char* name;
    QString base;
    Operation kind;
};

void PrintTo(const LongNameCase& c, std::ostream* out) { *out << c.name; }

class LongNames : public ::testing::TestWithParam<LongNameCase>, public testing::FormFixture {};

TEST_P(LongNames, ArriveWholeUnderTheirOwnNames) {
    const LongNameCase& c = GetParam();
    const QString index = c.base + QStringLiteral(".MAI");
    const QString movie = c.base + QStringLiteral(".MQV");
    const QByteArray indexBytes = testing::indexFile(0x120, 0x124, 0x11F, "L");
    drives.writeFile(QStringLiteral("c:\\M\\") + index, indexBytes);
    drives.writeFile(QStringLiteral("c:\\M\\") + movie, QByteArray(3000, 'L'));
    Tool_Win& f = showPairs(*this, QStringLiteral("c:\\M"), true, {c.base});
    ASSERT_EQ(f.List_Count, 1) << "listed";
    if (c.kind == Operation::Copy) progress.expect(index, Index_Size).expect(movie, 3000);

    (c.kind == Operation::Move ? f.cmd_mov : f.cmdCopy).click();

    messages.verify();
    progress.verify();
    EXPECT_TRUE(drives.contents(CardIndex + QLatin1Char('\\') + index) == indexBytes);
    EXPECT_TRUE(drives.contents(CardMovie + QLatin1Char('\\') + movie) == QByteArray(3000, 'L'));
    EXPECT_EQ(drives.exists(QStringLiteral("c:\\M\\") + index), c.kind == Operation::Copy);
    EXPECT_EQ(drives.hiddenFiles(CardIndex) + drives.hiddenFiles(CardMovie), QStringList());
}

const QString Longest = QString(251, QLatin1Char('L'));  // and ".MAI": 255 bytes
const QString Kanji = QString(80, QChar(0x6F22));        // 漢, 3 bytes each

INSTANTIATE_TEST_SUITE_P(OnExt4OrTmpfs, LongNames,
                         ::testing::Values(LongNameCase{"ACopyOfA255ByteName", Longest, Operation::Copy},
                                           LongNameCase{"AMoveOfA255ByteName", Longest, Operation::Move},
                                           LongNameCase{"ACopyOf80Kanji", Kanji, Operation::Copy},
                                           LongNameCase{"AMoveOf80Kanji", Kanji, Operation::Move}),
                         [](const ::testing::TestParamInfo<LongNameCase>& c) { return std::string(c.param.name); });

// A card's FAT could never hold the movie file: the pair fails before its first question, and the
// card's folders that a copy would need are not made.
TEST(PairTransferOntoFat, AMovieFileOf4GiBFailsBeforeAnyQuestionOrFolder) {
    testing::FormFixture t;
    t.drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), testing::indexFile(0x120, 0x124, 0x11F, "A"));
    t.drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), Fat_File_Limit);
    t.fileSystem.pretendFat(QFile::encodeName(t.drives.hostPath(QStringLiteral("e:\\"))));
    const FileOperationServices services{t.drives.table(), t.fileSystem, t.questions, t.progress};
    testing::StatusWindow window;
    testing::TestHost host(t.messages, t.questions, t.progress, window);
    t.messages.expect(failureText(Operation::Copy, CardMovieA, Cause::TooLarge, 0), t.Title);
    t.messages.expect(Continue, t.Title, MessageButtons::YesNo, MessageAnswer::Yes);

    PairTransferRun(services, host)
        .run({Operation::Copy,
              QStringLiteral("c:"),
              QStringLiteral("\\M"),
              QStringLiteral("e:"),
              Base_Movie_Dir,
              {{QStringLiteral("A.MAI"), true}},
              1});

    t.messages.verify();
    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\PALM")));
    EXPECT_FALSE(t.drives.exists(QStringLiteral("e:\\MQ_ROOT")));
}

// A run learns each folder's volume once: a move onto a FAT card of its own asks it of the source's
// folder (read-only?) and of the card's two (read back?), however many pairs go. Whether each drive
// is still there is asked at every step all the same: a card pulled out mid-run must be noticed.
TEST(PairTransferOntoFat, AsksEachFoldersVolumeOnceARunAndReadinessAtEveryStep) {
    std::map<int, int> readinessAsked;  // by the pairs of a run
    for (const int pairs : {1, 3}) {
        SCOPED_TRACE(pairs);
        testing::FormFixture t;
        const QByteArray card = QFile::encodeName(t.drives.hostPath(QStringLiteral("e:\\")));
        t.fileSystem.pretendFat(card);
        t.fileSystem.pretendDevice(card, Other_Device);
        t.drives.makeDir(CardIndex);
        t.drives.makeDir(CardMovie);
        std::vector<ListRow> rows;
        for (int k = 0; k < pairs; ++k) {
            const QString base(QChar(u'A' + k));
            zelvorn::writePair(t.drives, QStringLiteral("c:\\M"), base);
            rows.push_back({base + QStringLiteral(".MAI"), true});
            t.progress.expect(base + QStringLiteral(".MAI"), runBytes(Index_Size, true))
                .expect(base + QStringLiteral(".MQV"), runBytes(3000, true));
        }
        testing::StatusWindow window;
        testing::TestHost host(t.messages, t.questions, t.progress, window);

        PairTransferRun({t.drives.table(), t.fileSystem, t.questions, t.progress}, host)
            .run({Operation::Move, QStringLiteral("c:"), QStringLiteral("\\M"), QStringLiteral("e:"), Base_Movie_Dir,
                  rows, pairs});

        t.progress.verify();
        EXPECT_EQ(t.drives.contents(CardMovie + QStringLiteral("\\C.MQV")),
                  pairs == 3 ? QByteArray(3000, 'C') : "(missing)");
        EXPECT_FALSE(t.drives.exists(QStringLiteral("c:\\M\\A.MAI")));
        EXPECT_EQ(t.fileSystem.calls(Step::VolumeOf), 3) << "the source's folder and the card's two";
        readinessAsked[pairs] = t.fileSystem.calls(Step::CanList);
    }
    EXPECT_EQ(readinessAsked[3], 3 * readinessAsked[1]);
}

}  // namespace
}  // namespace zelvorn
