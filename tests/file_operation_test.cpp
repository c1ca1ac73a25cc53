// Copy and move of one file, with the faults that a card and a disk can show at every step.

#include "transfer/file_operation.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "texts/texts.h"
#include "transfer/staged_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>

namespace zelvorn {
namespace {

using testing::randomBytes;

using testing::Other_Device;
using testing::Step;

// Faults aimed at this file name its host path as "/c/M/A.MQV", the layout TempDrives gives drive
// c:.
const QString Source = QStringLiteral("c:\\M\\A.MQV");
const QString TargetFolder = QStringLiteral("e:\\MQ_ROOT\\100MQV01");
const QString Target = TargetFolder + QStringLiteral("\\A.MQV");
// 3 << 20 is 3,145,728 bytes. The faults below strike at 1 << 20, a third of the way in, so data
// is already written when they hit.
constexpr int64_t Size = 3 << 20;  // more than one step of the data, so a fault can strike inside

// Each test starts with fresh drives c: and e:, the source written and the target folder made.
// Tests prime the scripted questions, progress and messages with expect and check them with
// verify; the same three objects serve every case of a loop.
class FileOperationTest : public ::testing::Test {
protected:
    FileOperationTest() {
        drives.writeFile(Source, sourceBytes);
        drives.makeDir(TargetFolder);
    }

    // Each call builds a new FileOperation over the same drive table and scripts. Only the file
    // system double changes from call to call.
    FileOperation engine(testing::FaultyFileSystem& fs) {
        return FileOperation({drives.table(), fs, questions, progress});
    }
    // transferFile takes the message box separately, and any failure is shown through it.
    Result transfer(testing::FaultyFileSystem& fs, Operation operation, const QString& from = Source,
                    const QString& to = Target) {
        return testing::transferFile(engine(fs), messages, operation, from, to);
    }

    // The expected text comes from failureText, so the test follows whatever wording that function
    // produces for the operation, file, cause and errno.
    void expectFailureBox(Operation operation, Cause result, int err, const QString& file = Source) {
        messages.expect(failureText(operation, file, result, err), QStringLiteral("Zelvorn"));
    }
    // e: seems to be another file system.
    void eOnAnotherDevice(testing::FaultyFileSystem& fs) {
        // Every status under e:'s host path now reports Other_Device. A move from c: to e:
        // therefore has to copy and then remove instead of renaming.
        fs.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
    }

    // The different seeds (1 and 2) make the source and an earlier file distinguishable byte for
    // byte. The earlier file is only 1000 bytes.
    const QByteArray sourceBytes = randomBytes(Size, 1);
    const QByteArray earlierBytes = randomBytes(1000, 2);
    testing::TempDrives drives{"ce"};
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
};

TEST_F(FileOperationTest, CopyAndMoveArriveWholeWithTheSourcesTimeAndAnOrdinaryMode) {
    const struct {
        const char* what;
        Operation operation;
        bool crossDevice = false;
        bool kernelCopies = true;
    } cases[] = {
        {.what = "copy", .operation = Operation::Copy},
        {.what = "copy by reads and writes", .operation = Operation::Copy, .kernelCopies = false},
        {.what = "move within one file system: a rename", .operation = Operation::Move},
        {.what = "move across file systems", .operation = Operation::Move, .crossDevice = true},
    };
    // Three days back plus 250 ms. The exact comparison below therefore also checks that the
    // milliseconds of the time arrive.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3).addMSecs(-250);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the source read-only: only root could write over it.
        QFile::remove(drives.hostPath(Source));
        drives.writeFile(Source, sourceBytes);
        {
            QFile f(drives.hostPath(Source));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
        }
        // A read-only source (0444) shows that the copy's mode does not follow the source's.
        ASSERT_EQ(::chmod(QFile::encodeName(drives.hostPath(Source)).constData(), 0444), 0);
        QFile::remove(drives.hostPath(Target));
        testing::FaultyFileSystem fs;
        if (c.crossDevice) eOnAnotherDevice(fs);
        // ENOSYS from the kernel's range copy forces the read-and-write path.
        if (!c.kernelCopies) fs.failStep(Step::CopyRange, ENOSYS);
        // A rename moves no data and reports no progress, so progress is expected only when bytes
        // are copied.
        const bool renames = c.operation == Operation::Move && !c.crossDevice;
        if (!renames) progress.expect(QStringLiteral("A.MQV"), Size);

        EXPECT_EQ(transfer(fs, c.operation), Result::Done);

        EXPECT_TRUE(drives.contents(Target) == sourceBytes) << "the copy is whole";
        if (!renames) {
            EXPECT_EQ(progress.lastReported(), Size) << "every byte reported";
        }
        const QFileInfo arrived(drives.hostPath(Target));
        EXPECT_EQ(arrived.lastModified(), past) << "the source's time";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(arrived.filePath()).constData(), &st), 0);
        // The 07777 mask drops the file-type bits and keeps the permission, setuid, setgid and
        // sticky bits.
        EXPECT_EQ(st.st_mode & 07777, ordinaryFileMode()) << "writable by its owner, whatever the source's mode";
        EXPECT_EQ(drives.exists(Source), c.operation == Operation::Copy);
        // The hidden working file must be gone, whether it was renamed into place or never made.
        EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
        // Progress is shared across cases, so each case's expectation is checked before the next
        // case primes a new one.
        progress.verify();
    }
}

// Whatever step fails, the source and an earlier destination file stay byte for byte as they
// were, no hidden file is left, and the user hears of it once.
TEST_F(FileOperationTest, AFaultAtAnyStepLeavesTheSourceAndAnEarlierFileAsTheyWere) {
    // MovingAcross marks faults in steps that only a move across file systems takes: flushing the
    // folder and removing the source after the copy took its name.
    enum When { Always, MovingAcross };
    // The file the message names: the side that failed, or both where the kernel's copy cannot say.
    enum Names { TheSource, TheDestination, Both };
    // When beforeTheData is set, the fault comes before any data is read or written, so no
    // progress is expected.
    const struct {
        const char* what;
        std::function<void(testing::FaultyFileSystem&)> fault;
        int err;
        bool beforeTheData = false;
        When when = Always;
        Names names;
        bool afterTheRename = false;  // a replaced file is gone by then
        bool unflushed = false;       // the file took its name, but its folder was not flushed
    } faults[] = {
        {.what = "a pulled card in the middle of the data",
         .fault = [](auto& fs) { fs.failDataAfter(1 << 20, EIO); },
         .err = EIO,
         .names = Both},
        {.what = "no space left in the middle of the data",
         .fault = [](auto& fs) { fs.failDataAfter(1 << 20, ENOSPC); },
         .err = ENOSPC,
         .names = TheDestination},
        {.what = "a read error in the middle, copying by reads and writes",
         .fault =
             [](auto& fs) {
                 // With the kernel copy refused, the fault at 1 MiB lands in the reads, so the
                 // message names only the source.
                 fs.failStep(Step::CopyRange, ENOSYS);
                 fs.failDataAfter(1 << 20, EIO);
             },
         .err = EIO,
         .names = TheSource},
        {.what = "the source cannot be opened",
         .fault = [](auto& fs) { fs.failStep(Step::OpenForReading, EACCES); },
         .err = EACCES,
         .beforeTheData = true,
         .names = TheSource},
        {.what = "a write-protected card",
         .fault = [](auto& fs) { fs.failStep(Step::CreateNew, EROFS); },
         .err = EROFS,
         .beforeTheData = true,
         .names = TheDestination},
        {.what = "flushing the data fails",
         .fault = [](auto& fs) { fs.failStep(Step::Sync, EIO); },
         .err = EIO,
         .names = TheDestination},
        {.what = "closing the copy fails",
         .fault = [](auto& fs) { fs.failStep(Step::Close, EIO, 1); },
         .err = EIO,
         .names = TheDestination},
        {.what = "the copy cannot take its name",
         .fault = [](auto& fs) { fs.failStep(Step::Rename, EIO); },
         .err = EIO,
         .names = TheDestination},
        {.what = "flushing the folder fails before the source goes",
         .fault = [](auto& fs) { fs.failStep(Step::SyncFolder, EIO); },
         .err = EIO,
         .when = MovingAcross,
         .names = TheDestination,
         .afterTheRename = true,
         .unflushed = true},
        {.what = "the source cannot be removed",
         .fault = [](auto& fs) { fs.failStepOn(Step::Remove, EROFS, "/c/M/A.MQV"); },
         .err = EROFS,
         .when = MovingAcross,
         .names = TheSource,
         .afterTheRename = true},
    };
    // Of 80 combinations, copies run all 8 Always faults on both devices and with or without an
    // earlier file, giving 32 runs. Moves run only across file systems, all 10 faults with or
    // without an earlier file, giving 20 more, for 52 runs in all.
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const bool crossDevice : {false, true}) {
            for (const bool earlier : {false, true}) {
                for (const auto& f : faults) {
                    // Only a move across file systems reaches the folder flush and the source
                    // removal after the copy is in place.
                    const bool movingAcross = operation == Operation::Move && crossDevice;
                    if (operation == Operation::Move && !crossDevice) continue;  // a rename: its own test
                    if (f.when != Always && !movingAcross) continue;
                    SCOPED_TRACE(::testing::Message() << f.what << (operation == Operation::Move ? ", move" : ", copy")
                                                      << (crossDevice ? " across file systems" : "")
                                                      << (earlier ? ", onto an earlier file" : ""));
                    // Each run restores the source, clears the target and lays down the earlier
                    // file when one is wanted. The fault therefore meets the same starting state
                    // every time.
                    drives.writeFile(Source, sourceBytes);
                    QFile::remove(drives.hostPath(Target));
                    if (earlier) drives.writeFile(Target, earlierBytes);
                    // A new double per run keeps one case's fault from carrying into the next.
                    testing::FaultyFileSystem fs;
                    if (crossDevice) eOnAnotherDevice(fs);
                    f.fault(fs);
                    // The replace question is asked only when a file is already at the target.
                    if (earlier) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
                    if (!f.beforeTheData) progress.expect(QStringLiteral("A.MQV"), Size);
                    // With Both the message names the pair, for example "c:\M\A.MQV →
                    // e:\MQ_ROOT\100MQV01\A.MQV".
                    const QString named = f.names == TheSource        ? Source
                                          : f.names == TheDestination ? Target
                                                                      : Source + QStringLiteral(" → ") + Target;
                    // A file that replaced another stays, whole but perhaps not on the disk yet, and its
                    // source with it: the message says it was moved, and what is left where.
                    const bool stays = f.afterTheRename && earlier;
                    const QString told = !stays        ? failureText(operation, named, causeOf(f.err), f.err)
                                         : f.unflushed ? doneUnflushedText(operation, Target, causeOf(f.err), f.err) +
                                                             QLatin1Char('\r') + sourceKeptLine(Source)
                                                       : leftAtSourceText(Source, causeOf(f.err), f.err);
                    messages.expect(told, QStringLiteral("Zelvorn"));

                    // The returned cause must match the one derived from the injected errno.
                    EXPECT_EQ(transfer(fs, operation), causeOf(f.err));

                    // Even a move that failed after its copy took the name leaves the source
                    // whole.
                    EXPECT_TRUE(drives.contents(Source) == sourceBytes) << "the source as it was";
                    // Without an earlier file nothing may remain at the target. With one, a fault
                    // after the rename leaves the new bytes, because the replaced file is already
                    // gone; any earlier fault leaves the old bytes.
                    const QByteArray left = !earlier           ? QByteArray("(missing)")
                                            : f.afterTheRename ? sourceBytes
                                                               : earlierBytes;
                    EXPECT_TRUE(drives.contents(Target) == left) << "the destination as it was, or replaced as agreed";
                    EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
                    questions.verify();
                    progress.verify();
                    messages.verify();
                }
            }
        }
    }
}

// The source of a move across file systems vanishes before the move removes it (another program
// deleted it while it was being copied): the copy is then the only one left, and it stays.
TEST_F(FileOperationTest, AMoveWhoseSourceVanishedKeepsItsCopy) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "onto an earlier file" : "into an empty folder");
        drives.writeFile(Source, sourceBytes);
        QFile::remove(drives.hostPath(Target));
        if (earlier) drives.writeFile(Target, earlierBytes);
        testing::FaultyFileSystem fs;
        eOnAnotherDevice(fs);
        // The source is deleted just before the move's own removal of it, so that removal finds
        // nothing to delete.
        fs.beforeStepOn(Step::Remove, "/c/M/A.MQV", [this] { QFile::remove(drives.hostPath(Source)); });
        if (earlier) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
        progress.expect(QStringLiteral("A.MQV"), Size);

        // A source already gone counts as moved, and Done is returned.
        EXPECT_EQ(transfer(fs, Operation::Move), Result::Done);

        EXPECT_TRUE(drives.contents(Target) == sourceBytes) << "the only copy of the bytes";
        EXPECT_FALSE(drives.exists(Source));
        EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
        questions.verify();
        progress.verify();
        // Nothing was expected on messages, so verify confirms that no box was shown.
        messages.verify();
    }
}

// A card pulled out right after the copy of a move off it: whether its source went cannot be told,
// so the copy stays, and the message names the source that may be left on the card.
TEST_F(FileOperationTest, AMoveOffACardPulledOutBeforeItsSourceGoesKeepsItsCopy) {
    const QString onCard = Target;
    const QString to = QStringLiteral("c:\\N\\A.MQV");
    // The host path of e:, as a byte prefix, lets the double change the device reported for
    // everything on the card.
    const QByteArray ePrefix = QFile::encodeName(drives.hostPath(QStringLiteral("e:\\")));
    // The card's file is renamed aside to this path, so the test can later read it back and
    // confirm it was never deleted.
    const QString pulled = drives.hostPath(QStringLiteral("c:\\PULLED"));
    // This table records e: with the device Other_Device. While the double reports another device
    // for e:, the drive counts as gone.
    DriveTable mounted(
        {{.letter = QLatin1Char('c'), .folder = drives.hostPath(QStringLiteral("c:\\")), .label = QStringLiteral("c")},
         {.letter = QLatin1Char('e'),
          .folder = drives.hostPath(QStringLiteral("e:\\")),
          .label = QStringLiteral("CARD"),
          .device = Other_Device}});
    const struct {
        const char* what;
        const DriveTable& table;
        std::function<void(testing::FaultyFileSystem&)> pull;
        Result result;  // a card known to be gone is told as not ready, once
        int err = 0;
    } cases[] = {
        {.what = "its volume is no longer mounted",
         .table = mounted,
         .pull =
             [&](auto& fs) {
                 // A device of 77 differs from the recorded Other_Device, so e: now reads as a
                 // volume that is no longer mounted.
                 fs.pretendDevice(ePrefix, 77);
                 QFile::rename(drives.hostPath(onCard), pulled);
             },
         .result = Cause::NotReady},
        {.what = "a drive of a fixed folder: the card's folders went with it",
         .table = drives.table(),
         .pull =
             [&](auto&) {
                 // A fixed-folder table has no device to compare. Here the card's disappearance
                 // shows only as missing folders, which is reported as NotFound with ENOENT.
                 QFile::rename(drives.hostPath(onCard), pulled);
                 QDir(drives.hostPath(QStringLiteral("e:\\MQ_ROOT"))).removeRecursively();
             },
         .result = Cause::NotFound,
         .err = ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case lays out its folders and the card file again, because the previous case's pull
        // removed or moved them.
        QFile::remove(pulled);
        QFile::remove(drives.hostPath(to));
        drives.makeDir(TargetFolder);
        drives.makeDir(QStringLiteral("c:\\N"));
        drives.writeFile(onCard, sourceBytes);
        testing::FaultyFileSystem fs;
        // The move starts with the card present, as another device, so it copies before it tries
        // the removal.
        fs.pretendDevice(ePrefix, Other_Device);
        // The pull happens after the copy is complete, just before the source on the card would be
        // removed.
        fs.beforeStepOn(Step::Remove, "/e/MQ_ROOT/100MQV01/A.MQV", [&] { c.pull(fs); });
        progress.expect(QStringLiteral("A.MQV"), Size);
        // Whether the source went cannot be told: the copy stays, and the message says so.
        messages.expect(sourceRemovalInDoubtText(onCard, c.result.cause(), c.err), QStringLiteral("Zelvorn"));

        // The case's own table decides whether the card reads as unmounted or as missing its
        // folders.
        EXPECT_EQ(testing::transferFile(FileOperation({c.table, fs, questions, progress}), messages, Operation::Move,
                                        onCard, to),
                  c.result);

        // The copy is kept because the source may still exist, as the file at pulled shows.
        EXPECT_TRUE(drives.contents(to) == sourceBytes) << "the copy stays";
        EXPECT_EQ(drives.hiddenFiles(QStringLiteral("c:\\N")), QStringList());
        QFile kept(pulled);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == sourceBytes);
        progress.verify();
        messages.verify();
    }
}

// Two mount points of one file system refuse the rename: the move copies after all, and the file it
// replaces stays until the copy is whole and takes its name.
TEST_F(FileOperationTest, AMoveThatFallsBackToACopyReplacesTheEarlierFileOnlyOnceWhole) {
    drives.writeFile(Target, earlierBytes);
    testing::FaultyFileSystem fs;
    // The rename of the source is refused with EXDEV even though both sides report one device, so
    // the move falls back to a copy.
    fs.failStepOn(Step::Rename, EXDEV, "/c/M/A.MQV");
    // Just before the working file is renamed onto the target, the earlier file must still be
    // there and whole.
    fs.beforeStepOn(Step::Rename, workingFileName(QStringLiteral("A.MQV")),
                    [this] { EXPECT_TRUE(drives.contents(Target) == earlierBytes) << "still there, whole"; });
    questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
    progress.expect(QStringLiteral("A.MQV"), Size);

    EXPECT_EQ(transfer(fs, Operation::Move), Result::Done);

    EXPECT_TRUE(drives.contents(Target) == sourceBytes);
    EXPECT_FALSE(drives.exists(Source));
    EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
}

TEST_F(FileOperationTest, TheAnswersToTheQuestionsDecideBeforeAnythingIsWritten) {
    // Neither e:\NEW nor its SUB exists, so a copy there first asks to make the folder.
    const QString newFolder = QStringLiteral("e:\\NEW\\SUB");
    const struct {
        const char* what;
        bool earlier = false;
        QString to;
        QuestionKind kind;
        Answer answer;
        Result result;
        bool arrives = false;
    } cases[] = {
        {.what = "replace: yes",
         .earlier = true,
         .to = Target,
         .kind = QuestionKind::ReplaceFile,
         .answer = Answer::Yes,
         .result = Result::Done,
         .arrives = true},
        {.what = "replace: no keeps the file, and is no cancel",
         .earlier = true,
         .to = Target,
         .kind = QuestionKind::ReplaceFile,
         .answer = Answer::No,
         .result = Cause::Exists},
        {.what = "replace: cancel",
         .earlier = true,
         .to = Target,
         .kind = QuestionKind::ReplaceFile,
         .answer = Answer::Cancel,
         .result = Cause::Cancelled},
        {.what = "a missing folder: yes makes it",
         .to = newFolder + QStringLiteral("\\A.MQV"),
         .kind = QuestionKind::CreateFolder,
         .answer = Answer::Yes,
         .result = Result::Done,
         .arrives = true},
        {.what = "a missing folder: no",
         .to = newFolder + QStringLiteral("\\A.MQV"),
         .kind = QuestionKind::CreateFolder,
         .answer = Answer::No,
         .result = Cause::Cancelled},
    };
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (operation == Operation::Move ? ", move" : ", copy"));
            drives.writeFile(Source, sourceBytes);
            QFile::remove(drives.hostPath(c.to));
            // Removing e:\NEW every pass ensures the folder question is asked again.
            QDir(drives.hostPath(QStringLiteral("e:\\NEW"))).removeRecursively();
            if (c.earlier) drives.writeFile(c.to, earlierBytes);
            questions.expect(c.kind, c.answer);
            // Without a device override the move here is a rename, so only a copy reports
            // progress.
            if (c.arrives && operation == Operation::Copy) progress.expect(QStringLiteral("A.MQV"), Size);
            testing::FaultyFileSystem fs;

            EXPECT_EQ(transfer(fs, operation, Source, c.to), c.result);

            EXPECT_TRUE(drives.contents(c.to) == (c.arrives   ? sourceBytes
                                                  : c.earlier ? earlierBytes
                                                              : QByteArray("(missing)")));
            // The source goes only when a move arrives.
            EXPECT_EQ(drives.exists(Source), operation == Operation::Copy || !c.arrives);
            if (!c.arrives) {
                // A No or Cancel means no file is created and nothing is renamed.
                EXPECT_EQ(fs.calls(Step::CreateNew) + fs.calls(Step::Rename), 0) << "nothing written";
            }
            questions.verify();
            progress.verify();
        }
    }
    // After the loop the last question was the move's folder question, and it must name the folder
    // to be made.
    EXPECT_TRUE(questions.lastText().contains(QStringLiteral("e:\\NEW\\SUB"))) << "the folder is named";
}

TEST_F(FileOperationTest, TheSameFileIsRefusedBeforeAnythingIsOpenedForWriting) {
    // A separate pair of drives, c: and d:, keeps the hard link away from the fixture's files.
    testing::TempDrives linked("cd");
    linked.writeFile(QStringLiteral("c:\\M\\A.MQV"), sourceBytes);
    ASSERT_EQ(::link(QFile::encodeName(linked.hostPath(QStringLiteral("c:\\M\\A.MQV"))).constData(),
                     QFile::encodeName(linked.hostPath(QStringLiteral("c:\\M\\LINK.MQV"))).constData()),
              0);
    // d: and e: are two letters for the folder c:\M.
    const QString folder = linked.hostPath(QStringLiteral("c:\\M"));
    // %2 fills in both d: and e:, giving one folder two drive letters. A null problems list means
    // any problems in the entries are not collected.
    DriveTable twoLetters = DriveTable::fromEntries(
        QStringLiteral("c=%1;d=%2;e=%2").arg(linked.hostPath(QStringLiteral("c:\\")), folder), linked.files(), nullptr);
    const struct {
        const char* what;
        QString from, to;
    } cases[] = {
        {.what = "the same path", .from = QStringLiteral("c:\\M\\A.MQV"), .to = QStringLiteral("c:\\M\\.\\A.MQV")},
        {.what = "the same path with a doubled separator",
         .from = QStringLiteral("d:\\\\A.MQV"),
         .to = QStringLiteral("d:\\A.MQV")},
        {.what = "a hard link", .from = QStringLiteral("c:\\M\\A.MQV"), .to = QStringLiteral("c:\\M\\LINK.MQV")},
        {.what = "two drive letters for one folder",
         .from = QStringLiteral("d:\\A.MQV"),
         .to = QStringLiteral("e:\\A.MQV")},
    };
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            testing::FaultyFileSystem fs;
            // The message names the source as DrivePath parses and prints it, not as the raw text,
            // so the doubled separator case is compared in its parsed form.
            const DrivePath shown = *DrivePath::parse(c.from);
            expectFailureBox(operation, Cause::SameFile, 0, shown.text());
            EXPECT_EQ(testing::transferFile(FileOperation({twoLetters, fs, questions, progress}), messages, operation,
                                            c.from, c.to),
                      Cause::SameFile);
            // The refusal comes before any file is created, renamed or removed.
            EXPECT_EQ(fs.calls(Step::CreateNew) + fs.calls(Step::Rename) + fs.calls(Step::Remove), 0);
            messages.verify();
        }
    }
    // After all 8 refused attempts, the original file still holds its bytes.
    QFile original(linked.hostPath(QStringLiteral("c:\\M\\A.MQV")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == sourceBytes);
}

TEST_F(FileOperationTest, ACancelOrAMissingSourceOrFolderLeavesNothingBehind) {
    drives.writeFile(Target, earlierBytes);
    testing::FaultyFileSystem fs;
    questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
    // The third argument is the point, 1 MiB in, where the scripted progress gives a cancel, as
    // the Cancelled result shows. The earlier file must survive it.
    progress.expect(QStringLiteral("A.MQV"), Size, int64_t{1} << 20);
    EXPECT_EQ(transfer(fs, Operation::Copy), Cause::Cancelled) << "a cancel tells nothing more";
    EXPECT_TRUE(drives.contents(Target) == earlierBytes);
    EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());

    // A missing source fails as NotFound with ENOENT, and the message names that source.
    expectFailureBox(Operation::Copy, Cause::NotFound, ENOENT, QStringLiteral("c:\\M\\GONE.MQV"));
    EXPECT_EQ(transfer(fs, Operation::Copy, QStringLiteral("c:\\M\\GONE.MQV")), Cause::NotFound);

    // The folder went between the question and the write.
    QDir(drives.hostPath(TargetFolder)).removeRecursively();
    // The double keeps this fault for the next transfer, so making the folder fails after the user
    // agreed to it.
    fs.failStep(Step::MakeFolder, ENOENT);
    questions.expect(QuestionKind::CreateFolder, Answer::Yes);
    expectFailureBox(Operation::Copy, Cause::NotFound, ENOENT, Target);
    EXPECT_EQ(transfer(fs, Operation::Copy), Cause::NotFound);
    EXPECT_FALSE(drives.exists(Target));
    EXPECT_TRUE(drives.contents(Source) == sourceBytes);
}

// A card taken out leaves its empty mount folder on the system disk: a write there would seem
// to work while the file went to the wrong disk.
TEST_F(FileOperationTest, AVolumeThatIsNoLongerMountedIsNotReady) {
    // e: is recorded on Other_Device, but the double still reports e:'s real device, so the volume
    // reads as not mounted.
    DriveTable mounted(
        {{.letter = QLatin1Char('c'), .folder = drives.hostPath(QStringLiteral("c:\\")), .label = QStringLiteral("c")},
         {.letter = QLatin1Char('e'),
          .folder = drives.hostPath(QStringLiteral("e:\\")),
          .label = QStringLiteral("CARD"),
          .device = Other_Device}});
    testing::FaultyFileSystem fs;
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        expectFailureBox(operation, Cause::NotReady, 0, Target);
        EXPECT_EQ(testing::transferFile(FileOperation({mounted, fs, questions, progress}), messages, operation, Source,
                                        Target),
                  Cause::NotReady);
        messages.verify();
    }
    // Neither attempt made a folder or created a file.
    EXPECT_EQ(fs.calls(Step::MakeFolder) + fs.calls(Step::CreateNew), 0);

    // With the double now reporting the recorded device, the same table finds the card ready
    // again.
    fs.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
    progress.expect(QStringLiteral("A.MQV"), 2 * Size);  // written, then read back from the card
    EXPECT_EQ(testing::transferFile(FileOperation({mounted, fs, questions, progress}), messages, Operation::Copy,
                                    Source, Target),
              Result::Done)
        << "the same volume still there";
}

// The card can be pulled out while a question waits for the user: the answer may not lead to a
// folder made, or a file written, on the system disk under the card's empty folder.
TEST_F(FileOperationTest, ACardPulledOutWhileAQuestionWaitsIsNotReady) {
    const QByteArray ePrefix = QFile::encodeName(drives.hostPath(QStringLiteral("e:\\")));
    DriveTable mounted(
        {{.letter = QLatin1Char('c'), .folder = drives.hostPath(QStringLiteral("c:\\")), .label = QStringLiteral("c")},
         {.letter = QLatin1Char('e'),
          .folder = drives.hostPath(QStringLiteral("e:\\")),
          .label = QStringLiteral("CARD"),
          .device = Other_Device}});
    const struct {
        const char* what;
        QString to;
        QuestionKind kind;
        QByteArray askedAfter;  // the look at the destination that the question follows
    } cases[] = {
        {.what = "whether to make the folder",
         .to = QStringLiteral("e:\\NEW\\SUB\\A.MQV"),
         .kind = QuestionKind::CreateFolder,
         .askedAfter = "/e/NEW/SUB"},
        {.what = "whether to replace a file",
         .to = Target,
         .kind = QuestionKind::ReplaceFile,
         .askedAfter = "/e/MQ_ROOT/100MQV01/A.MQV"},
    };
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (operation == Operation::Move ? ", move" : ", copy"));
            drives.writeFile(Source, sourceBytes);
            // The target is rewritten each pass so that the replace case has a file to ask about.
            // The folder case goes under e:\NEW, which does not exist.
            drives.writeFile(Target, earlierBytes);
            testing::FaultyFileSystem fs;
            fs.pretendDevice(ePrefix, Other_Device);
            // Just before the look at the destination that the question follows, e: switches to
            // device 77. By the time the Yes arrives, the card is gone.
            fs.beforeStepOn(Step::Status, c.askedAfter, [&] { fs.pretendDevice(ePrefix, 77); });
            questions.expect(c.kind, Answer::Yes);
            expectFailureBox(operation, Cause::NotReady, 0, c.to);

            EXPECT_EQ(testing::transferFile(FileOperation({mounted, fs, questions, progress}), messages, operation,
                                            Source, c.to),
                      Cause::NotReady);

            // A Yes given after the card went leads to no folder made, no file created and no
            // rename.
            EXPECT_EQ(fs.calls(Step::MakeFolder) + fs.calls(Step::CreateNew) + fs.calls(Step::Rename), 0);
            EXPECT_FALSE(drives.exists(QStringLiteral("e:\\NEW")));
            EXPECT_TRUE(drives.contents(Target) == earlierBytes);
            EXPECT_TRUE(drives.contents(Source) == sourceBytes);
            questions.verify();
            messages.verify();
        }
    }
}

// A staged file waits under a hidden name, the earlier file still in place, until it is committed;
// one that is never committed leaves nothing behind.
TEST_F(FileOperationTest, AStagedFileWaitsHiddenUntilCommitted) {
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const bool commitIt : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (operation == Operation::Move ? "move" : "copy")
                                              << (commitIt ? ", committed" : ", dropped"));
            drives.writeFile(Source, sourceBytes);
            drives.writeFile(Target, earlierBytes);
            testing::FaultyFileSystem fs;
            // Across file systems, even the move is staged as a copy into a hidden file rather
            // than a rename.
            eOnAnotherDevice(fs);
            questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
            progress.expect(QStringLiteral("A.MQV"), Size);
            // The engine outlives the inner scope, so only the StagedFile ends there.
            FileOperation files = engine(fs);
            {
                // The tests expect that a StagedFile leaving scope uncommitted removes its hidden
                // file and leaves the target untouched.
                StagedFile staged;
                ASSERT_EQ(files.stage(operation, Source, Target, staged), Result::Done);
                EXPECT_TRUE(drives.contents(Target) == earlierBytes);
                // Staging has made exactly one hidden file, and the earlier file is still in
                // place.
                EXPECT_EQ(drives.hiddenFiles(TargetFolder).size(), 1);
                if (commitIt) {
                    ASSERT_EQ(files.commitFile(staged), Result::Done);
                }
            }
            EXPECT_TRUE(drives.contents(Target) == (commitIt ? sourceBytes : earlierBytes));
            // The source is removed only by a move that was committed.
            EXPECT_EQ(drives.exists(Source), operation == Operation::Copy || !commitIt);
            EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
            progress.verify();
        }
    }
}

// Reads and writes carry the copies the kernel cannot make, every one onto another file system: the
// last buffer of a file is seldom full. They take over where the kernel stops, at any step.
TEST_F(FileOperationTest, ReadsAndWritesCopyEveryByteOfSizesThatAreNoWholeBuffers) {
    const struct {
        int64_t size;
        // With 0 the kernel copy refuses at once. With 1 it copies one step before reads and
        // writes take over.
        int kernelSteps = 0;  // how many steps the kernel copies before it refuses
    } cases[] = {
        {.size = 3000},
        {.size = (int64_t{3} << 20) + 1},
        {.size = (int64_t{9} << 20) + 1, .kernelSteps = 1},
    };
    for (const auto& [size, kernelSteps] : cases) {
        SCOPED_TRACE(size);
        const QByteArray bytes = randomBytes(size, 3);
        drives.writeFile(Source, bytes);
        QFile::remove(drives.hostPath(Target));
        testing::FaultyFileSystem fs;
        eOnAnotherDevice(fs);
        // The kernel's copy is refused with EXDEV once kernelSteps of its calls are done, so reads
        // and writes always carry the rest.
        fs.failStep(Step::CopyRange, EXDEV, kernelSteps);
        progress.expect(QStringLiteral("A.MQV"), size);

        EXPECT_EQ(transfer(fs, Operation::Copy), Result::Done);

        EXPECT_TRUE(drives.contents(Target) == bytes);
        // More than one read shows the read-and-write path carried the data, including a final
        // short buffer.
        EXPECT_GT(fs.calls(Step::Read), 1);
        progress.verify();
    }
}

// A file that appears under the final name while the copy is written (another program, a second
// copy) is not replaced: the copy fails as one that found the file there, and that file stays.
TEST_F(FileOperationTest, AFileThatAppearsUnderTheNameBeforeTheRenameIsNotReplaced) {
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        SCOPED_TRACE(operation == Operation::Move ? "move" : "copy");
        drives.writeFile(Source, sourceBytes);
        QFile::remove(drives.hostPath(Target));
        testing::FaultyFileSystem fs;
        eOnAnotherDevice(fs);
        // Another file appears under the final name just before the working file would be renamed
        // onto it.
        fs.beforeStepOn(Step::Rename, workingFileName(QStringLiteral("A.MQV")),
                        [this] { drives.writeFile(Target, earlierBytes); });
        progress.expect(QStringLiteral("A.MQV"), Size);
        // The copy fails as if it had found the file there, with EEXIST, naming the target.
        expectFailureBox(operation, Cause::Exists, EEXIST, Target);

        EXPECT_EQ(transfer(fs, operation), Cause::Exists);

        // The file that appeared is kept and not overwritten.
        EXPECT_TRUE(drives.contents(Target) == earlierBytes);
        EXPECT_TRUE(drives.contents(Source) == sourceBytes);
        EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
        progress.verify();
        messages.verify();
    }
}

// What a crash left in a folder is put right by the next write there, in the working names of this
// version and of earlier ones; a hidden copy goes unless another copy of the program at work holds
// its lock, and a copy to the same name meanwhile takes a working name of its own.
TEST_F(FileOperationTest, TheNextWriteIntoAFolderPutsACrashsLeftoversRightAndLeavesAnotherCopysWork) {
    // Builds the host path of a name inside the target folder, with the name decoded from bytes.
    const auto hidden = [this](const QByteArray& name) {
        return drives.hostPath(TargetFolder) + QLatin1Char('/') + QFile::decodeName(name);
    };
    // A working name in an older form, which cleanup still has to recognise.
    const QByteArray earlierVersions = ".A.MQV.zelvorn-part";
    // Working name for another file, left unlocked as a crashed copy would leave it.
    const QByteArray crashed = workingFileName(QStringLiteral("B.MQV"));
    // The working name this very copy of A.MQV would otherwise use.
    const QByteArray atWork = workingFileName(QStringLiteral("A.MQV"));
    for (const QByteArray& name : {earlierVersions, crashed, atWork}) {
        QFile f(hidden(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a crash's half copy");
    }
    QFile busy(hidden(atWork));
    ASSERT_TRUE(busy.open(QIODevice::ReadOnly));
    // The exclusive lock is held through the whole test, standing in for another running copy that
    // still works on this file.
    ASSERT_EQ(::flock(busy.handle(), LOCK_EX | LOCK_NB), 0) << "another copy at work";
    testing::FaultyFileSystem fs;
    progress.expect(QStringLiteral("A.MQV"), Size);

    // The copy succeeds even though its usual working name is taken and locked.
    EXPECT_EQ(transfer(fs, Operation::Copy), Result::Done);

    EXPECT_TRUE(drives.contents(Target) == sourceBytes);
    // Only the locked file survives cleanup, and its content is unchanged.
    EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList{QFile::decodeName(atWork)});
    EXPECT_EQ(drives.contents(TargetFolder + QLatin1Char('\\') + QFile::decodeName(atWork)), "a crash's half copy");
    // The two removals reach the disk, the folder flushed, before anything new is written there.
    const QStringList journal = fs.journal(QFile::encodeName(drives.hostPath(TargetFolder)));
    // At least two removals and one folder flush must be journaled for this folder.
    ASSERT_GE(journal.size(), 3);
    EXPECT_TRUE(journal[0].startsWith(QStringLiteral("remove /")) && journal[1].startsWith(QStringLiteral("remove /")))
        << journal.join(QLatin1Char('\n')).toStdString();
    // The third entry must be the folder flush, so the removals reach the disk before anything new
    // is written.
    EXPECT_EQ(journal[2], QStringLiteral("syncFolder ")) << journal.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zelvorn
