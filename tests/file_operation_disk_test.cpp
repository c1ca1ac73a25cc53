// Copy, move and delete against small real file systems: the faults a card shows for real (full,
// write-protected, pulled out, a second name for one file), where no double has to pretend.
// Mounting needs root; elsewhere these tests skip and say why.

#include "platform/host_files.h"
#include "platform/posix_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "tests/support/user_trash.h"
#include "texts/texts.h"
#include "transfer/error_reporter.h"
#include "transfer/file_operation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zelvorn {
namespace {

using testing::randomBytes;

using testing::ScopedMount;
using testing::Step;

const QString Source = QStringLiteral("c:\\M\\A.MQV");
const QString TargetFolder = QStringLiteral("e:\\MQ_ROOT\\100MQV01");
const QString Target = TargetFolder + QStringLiteral("\\A.MQV");
constexpr int64_t Size = 3 << 20;  // more than the small card holds
const QString Title = QStringLiteral("Zelvorn");

struct stat statOf(const QString& host) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0) << host.toStdString();
    return st;
}

const char* name(Operation operation) { return operation == Operation::Copy ? "copy" : "move"; }

class FileOperationDiskTest : public ::testing::Test {
protected:
    FileOperationDiskTest() { drives.writeFile(Source, sourceBytes); }

    FileOperation engine(FileSystem& fs, const DriveTable& table) {
        return FileOperation({table, fs, questions, progress});
    }
    Result transfer(Operation operation, const QString& from = Source, const QString& to = Target) {
        PosixFileSystem fs;
        return testing::transferFile(engine(fs, drives.table()), messages, operation, from, to);
    }

    // An empty folder on the card, holding the earlier file when there is one.
    void layOutTarget(const QString& folder, const QString& earlierFile) {
        QDir(drives.hostPath(folder)).removeRecursively();
        drives.makeDir(folder);
        if (!earlierFile.isEmpty()) drives.writeFile(earlierFile, earlierBytes);
    }
    void expectFailureBox(Operation operation, Cause result, int err, const QString& file = Source) {
        messages.expect(failureText(operation, file, result, err), Title);
    }
    void verifyScripts() {
        questions.verify();
        progress.verify();
        messages.verify();
    }

    const QByteArray sourceBytes = randomBytes(Size, 1);
    const QByteArray earlierBytes = randomBytes(100 << 10, 2);
    testing::TempDrives drives{"cde"};
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
};

// A genuine ENOSPC in the middle of the data: the hidden copy goes, its space comes back, and
// nothing the user had is touched. The card is another file system, so the move copies too.
TEST_F(FileOperationDiskTest, AFullCardFailsTheTransferAndLeavesEverythingAsItWas) {
    ScopedMount card(drives.hostPath(QStringLiteral("e:\\")), ScopedMount::Tmpfs{"size=2m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    ASSERT_NE(card.device(), statOf(drives.hostPath(Source)).st_dev);

    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(::testing::Message() << name(operation) << (earlier ? " onto an earlier file" : ""));
            drives.writeFile(Source, sourceBytes);
            layOutTarget(TargetFolder, earlier ? Target : QString());
            const int64_t freeBefore = card.freeBytes();
            if (earlier) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
            progress.expect(QStringLiteral("A.MQV"), Size);
            expectFailureBox(operation, Cause::NoRoom, ENOSPC, Target);

            EXPECT_EQ(transfer(operation), Cause::NoRoom);

            verifyScripts();
            EXPECT_TRUE(drives.contents(Source) == sourceBytes) << "the source as it was";
            EXPECT_TRUE(drives.contents(Target) == (earlier ? earlierBytes : QByteArray("(missing)")))
                << "the earlier file as it was";
            EXPECT_EQ(drives.hiddenFiles(TargetFolder), QStringList());
            EXPECT_EQ(card.freeBytes(), freeBefore) << "the hidden copy's blocks are free again";
        }
    }
}

// A write-protected card refuses the first write: the hidden file, or a folder the user agreed to.
TEST_F(FileOperationDiskTest, AWriteProtectedCardRefusesBeforeAnyData) {
    ScopedMount card(drives.hostPath(QStringLiteral("e:\\")), ScopedMount::Tmpfs{"size=2m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    const QString earlierTarget = TargetFolder + QStringLiteral("\\OLD.MQV");
    layOutTarget(TargetFolder, earlierTarget);
    ASSERT_EQ(card.remount(true), 0);

    const QString newFolder = QStringLiteral("e:\\MQ_ROOT\\100MQV02");
    const struct {
        const char* what;
        QString to;
        std::optional<QuestionKind> asked;
        QString failing;  // what the message names: the file, also where its folder could not be made
    } cases[] = {
        {"into its folder", Target, std::nullopt, Target},
        {"onto an earlier file", earlierTarget, QuestionKind::ReplaceFile, earlierTarget},
        {"into a folder to make", newFolder + QStringLiteral("\\A.MQV"), QuestionKind::CreateFolder,
         newFolder + QStringLiteral("\\A.MQV")},
    };
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << name(operation) << " " << c.what);
            if (c.asked) questions.expect(*c.asked, Answer::Yes);
            expectFailureBox(operation, Cause::ReadOnly, EROFS, c.failing);

            EXPECT_EQ(transfer(operation, Source, c.to), Cause::ReadOnly);

            verifyScripts();
            EXPECT_TRUE(drives.contents(Source) == sourceBytes);
            EXPECT_TRUE(drives.contents(earlierTarget) == earlierBytes);
            EXPECT_FALSE(drives.exists(Target));
            EXPECT_FALSE(drives.exists(newFolder));
        }
    }
}

// A move off a write-protected card could never remove its source: it is refused before anything is
// asked or copied, and a file it would have replaced stays byte for byte.
TEST_F(FileOperationDiskTest, AMoveOffAWriteProtectedCardIsRefusedBeforeAnythingIsCopied) {
    ScopedMount card(drives.hostPath(QStringLiteral("d:\\")), ScopedMount::Tmpfs{"size=8m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    const QString cardFile = QStringLiteral("d:\\A.MQV");
    drives.writeFile(cardFile, sourceBytes);
    ASSERT_EQ(card.remount(true), 0);
    const QString folder = QStringLiteral("c:\\N");
    const QString to = folder + QStringLiteral("\\A.MQV");

    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "onto an earlier file" : "into an empty folder");
        layOutTarget(folder, earlier ? to : QString());
        expectFailureBox(Operation::Move, Cause::ReadOnly, EROFS, cardFile);

        EXPECT_EQ(transfer(Operation::Move, cardFile, to), Cause::ReadOnly);

        verifyScripts();
        EXPECT_TRUE(drives.contents(cardFile) == sourceBytes);
        EXPECT_TRUE(drives.contents(to) == (earlier ? earlierBytes : QByteArray("(missing)")));
        EXPECT_EQ(drives.hiddenFiles(folder), QStringList());
    }
}

// Across file systems a move is a copy, flushed, and then the source goes: every byte arrives, with
// the source's time. Two mount points of one disk refuse a rename just the same.
TEST_F(FileOperationDiskTest, AMoveAcrossRealFileSystemsArrivesWhole) {
    ScopedMount card(drives.hostPath(QStringLiteral("e:\\")), ScopedMount::Tmpfs{"size=16m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    QTemporaryDir elsewhere;  // on the disk of c:
    ScopedMount linked(drives.hostPath(QStringLiteral("d:\\")), ScopedMount::Bind{elsewhere.path()});
    if (!linked.mounted()) GTEST_SKIP() << linked.problem();
    ASSERT_EQ(linked.device(), statOf(drives.hostPath(Source)).st_dev);

    const struct {
        const char* what;
        QString from;
        QString to;
        bool earlier;
    } cases[] = {
        {"onto a card", Source, Target, false},
        {"onto a card, replacing a file", Source, Target, true},
        {"off a card", Target, QStringLiteral("c:\\N\\A.MQV"), false},
        {"to another mount point of the same disk", Source, QStringLiteral("d:\\N\\A.MQV"), false},
    };
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3).addMSecs(-250);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fromFolder = c.from.left(c.from.lastIndexOf(QLatin1Char('\\')));
        const QString toFolder = c.to.left(c.to.lastIndexOf(QLatin1Char('\\')));
        layOutTarget(fromFolder, QString());
        layOutTarget(toFolder, c.earlier ? c.to : QString());
        drives.writeFile(c.from, sourceBytes);
        {
            QFile f(drives.hostPath(c.from));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
        }
        if (c.earlier) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
        progress.expect(QStringLiteral("A.MQV"), Size);

        EXPECT_EQ(transfer(Operation::Move, c.from, c.to), Result::Done);

        verifyScripts();
        EXPECT_EQ(progress.lastReported(), Size);
        EXPECT_TRUE(drives.contents(c.to) == sourceBytes);
        EXPECT_FALSE(drives.exists(c.from));
        EXPECT_EQ(QFileInfo(drives.hostPath(c.to)).lastModified(), past);
        EXPECT_EQ(drives.hiddenFiles(toFolder), QStringList());
        EXPECT_EQ(drives.hiddenFiles(fromFolder), QStringList());
    }
}

// One file by two names: a copy would replace it with itself and a move would then delete it. It is
// refused before any file is opened, named or removed.
class SameFileTest : public FileOperationDiskTest {
protected:
    void expectRefused(const DriveTable& table, const QString& to) {
        const QString host = drives.hostPath(Source);
        const nlink_t links = statOf(host).st_nlink;
        for (const Operation operation : {Operation::Copy, Operation::Move}) {
            SCOPED_TRACE(name(operation));
            testing::FaultyFileSystem fs;
            expectFailureBox(operation, Cause::SameFile, 0);

            EXPECT_EQ(testing::transferFile(engine(fs, table), messages, operation, Source, to), Cause::SameFile);

            verifyScripts();
            for (const Step step :
                 {Step::OpenForReading, Step::CreateNew, Step::Rename, Step::Remove, Step::MakeFolder})
                EXPECT_EQ(fs.calls(step), 0) << "step " << static_cast<int>(step);
            EXPECT_TRUE(drives.contents(Source) == sourceBytes);
            EXPECT_EQ(statOf(host).st_nlink, links);
            EXPECT_EQ(drives.hiddenFiles(QStringLiteral("c:\\M")), QStringList());
        }
    }
    // e: over the given folder, beside c:.
    DriveTable withE(const QString& folder) {
        QStringList problems;
        DriveTable table = DriveTable::fromEntries(
            QStringLiteral("c=") + drives.hostPath(QStringLiteral("c:\\")) + QStringLiteral(";e=") + folder,
            drives.files(), &problems);
        EXPECT_EQ(problems, QStringList());
        return table;
    }
};

TEST_F(SameFileTest, TwoNamesOfOneFileAreRefusedBeforeAnythingIsWritten) {
    const QString c = drives.hostPath(QStringLiteral("c:\\"));
    {
        SCOPED_TRACE("two drive letters for one folder");
        expectRefused(withE(c), QStringLiteral("e:\\M\\A.MQV"));
    }
    {
        SCOPED_TRACE("a linked folder");
        const QString link = drives.hostPath(QStringLiteral("d:\\")) + QStringLiteral("/linked");
        ASSERT_TRUE(QFile::link(c, link));
        expectRefused(withE(link), QStringLiteral("e:\\M\\A.MQV"));
    }
    {
        SCOPED_TRACE("a hard link");
        const QString second = QStringLiteral("c:\\M\\B.MQV");
        ASSERT_EQ(::link(QFile::encodeName(drives.hostPath(Source)).constData(),
                         QFile::encodeName(drives.hostPath(second)).constData()),
                  0);
        expectRefused(drives.table(), second);
        EXPECT_TRUE(drives.contents(second) == sourceBytes);
    }
}

TEST_F(SameFileTest, AFolderMountedAgainElsewhereIsRefusedBeforeAnythingIsWritten) {
    ScopedMount again(drives.hostPath(QStringLiteral("e:\\")),
                      ScopedMount::Bind{drives.hostPath(QStringLiteral("c:\\"))});
    if (!again.mounted()) GTEST_SKIP() << again.problem();
    expectRefused(drives.table(), QStringLiteral("e:\\M\\A.MQV"));
}

// A card pulled out leaves its empty mount point on the system disk: nothing may be written there,
// not even a folder the user would be asked about.
TEST_F(FileOperationDiskTest, ACardPulledOutIsNotReadyAndItsEmptyFolderStaysEmpty) {
    const QString e = drives.hostPath(QStringLiteral("e:\\"));
    ScopedMount card(e, ScopedMount::Tmpfs{"size=2m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    const DriveTable table({{QLatin1Char('c'), drives.hostPath(QStringLiteral("c:\\")), QStringLiteral("c"), 0},
                            {QLatin1Char('e'), e, QStringLiteral("CARD"), card.device()}});
    ASSERT_EQ(card.unmount(), 0);

    const QString fileOnCard = TargetFolder + QStringLiteral("\\B.MQV");
    for (const Operation operation : {Operation::Copy, Operation::Move, Operation::Delete}) {
        SCOPED_TRACE(static_cast<int>(operation));
        testing::FaultyFileSystem fs;
        const QString named = operation == Operation::Delete ? fileOnCard : Target;
        expectFailureBox(operation, Cause::NotReady, 0, named);

        // Not ready before anything is asked.
        const Result result = operation == Operation::Delete
                                  ? testing::removeFile(engine(fs, table), messages, fileOnCard)
                                  : testing::transferFile(engine(fs, table), messages, operation, Source, Target);
        EXPECT_EQ(result, Cause::NotReady);

        verifyScripts();
        EXPECT_TRUE(drives.contents(Source) == sourceBytes);
        EXPECT_EQ(QDir(e).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// A drive of a fixed table whose folder was a card's mount point: unmounted after it was chosen, it
// is not ready, and nothing is made beneath its bare folder on the system disk; mounted again, it
// works without a restart.
TEST_F(FileOperationDiskTest, AFixedTablesCardIsReadyOnlyWhileACardIsMountedThere) {
    const QString e = drives.hostPath(QStringLiteral("e:\\"));
    auto card = std::make_unique<ScopedMount>(e, ScopedMount::Tmpfs{"size=8m"});
    if (!card->mounted()) GTEST_SKIP() << card->problem();
    PosixFileSystem fs;
    const DriveTable table = DriveTable::fromEntries(
        QStringLiteral("c=%1;e=%2").arg(drives.hostPath(QStringLiteral("c:\\")), e), fs, nullptr);
    ASSERT_TRUE(table.isReady(QLatin1Char('e'), fs));
    ASSERT_EQ(card->unmount(), 0);

    EXPECT_FALSE(table.isReady(QLatin1Char('e'), fs));
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        expectFailureBox(operation, Cause::NotReady, 0, Target);
        EXPECT_EQ(testing::transferFile(engine(fs, table), messages, operation, Source, Target), Cause::NotReady);
    }
    try {
        availableBytes(table, fs, QStringLiteral("e:"));
        ADD_FAILURE() << "the system disk's free space shown for the card";
    } catch (const Failure& failure) {
        EXPECT_EQ(reporterCode(failure), ErrorCode::DeviceUnavailable);
    }
    verifyScripts();
    EXPECT_EQ(QDir(e).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    card = std::make_unique<ScopedMount>(e, ScopedMount::Tmpfs{"size=8m"});
    ASSERT_TRUE(card->mounted());
    questions.expect(QuestionKind::CreateFolder, Answer::Yes);
    progress.expect(QStringLiteral("A.MQV"), 2 * Size);  // written, then read back from the card
    EXPECT_EQ(testing::transferFile(engine(fs, table), messages, Operation::Copy, Source, Target), Result::Done);
    EXPECT_TRUE(drives.contents(Target) == sourceBytes);
    verifyScripts();
}

// The trash would keep a card's bytes on the card, so a delete there asks; Yes deletes for good and
// leaves no trash folder behind on the card.
TEST_F(FileOperationDiskTest, ADeleteOnARealCardAsksAndDeletesForGood) {
    testing::UserTrash trash;
    ScopedMount card(drives.hostPath(QStringLiteral("e:\\")), ScopedMount::Tmpfs{"size=2m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    drives.writeFile(Target, earlierBytes);
    const QString cardRoot = drives.hostPath(QStringLiteral("e:\\"));

    const struct {
        const char* what;
        bool readOnly;
        Answer answer;
        Result result;
    } cases[] = {
        {"No", false, Answer::No, Cause::Cancelled},
        {"read-only, Yes", true, Answer::Yes, Cause::ReadOnly},
        {"Yes", false, Answer::Yes, Result::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnly) {
            ASSERT_EQ(card.remount(true), 0);
        }
        questions.expect(QuestionKind::DeletePermanently, c.answer);
        if (c.readOnly) expectFailureBox(Operation::Delete, c.result.cause(), EROFS, Target);
        PosixFileSystem fs;

        EXPECT_EQ(testing::removeFile(engine(fs, drives.table()), messages, Target), c.result);

        verifyScripts();
        EXPECT_EQ(drives.exists(Target), c.result != Result::Done);
        EXPECT_EQ(QDir(cardRoot).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("MQ_ROOT")});
        EXPECT_EQ(trash.files(), QStringList());
        if (c.readOnly) {
            ASSERT_EQ(card.remount(false), 0);
        }
    }
}

}  // namespace
}  // namespace zelvorn
