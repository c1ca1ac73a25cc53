// A copy onto a card is read back from the card and compared with its source before it takes its
// name: a card that gives back other bytes, or none, fails the file and keeps nothing of it.

#include "transfer/read_back.h"
#include "platform/posix_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "texts/texts.h"
#include "transfer/staged_file.h"
#include "transfer/volume_facts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zelvorn {
namespace {

using testing::Other_Device;
using testing::Step;

const QString Source = QStringLiteral("c:\\M\\A.MQV");
const QString Target = QStringLiteral("e:\\MQ_ROOT\\100MQV01\\A.MQV");
constexpr auto Block = static_cast<int64_t>(Read_Back_Block);
constexpr int64_t Size = 3 * Block + 1000;  // whole blocks of the comparison, and a last one short
const QByteArray Staged = workingFileName(QStringLiteral("A.MQV"));

class ReadBackTest : public ::testing::Test {
protected:
    ReadBackTest() {
        drives.writeFile(Source, bytes);
        drives.makeDir(QStringLiteral("e:\\MQ_ROOT\\100MQV01"));
        // e: is a FAT card on a disk of its own: a move copies, then removes its source.
        const QByteArray card = QFile::encodeName(drives.hostPath(QStringLiteral("e:\\")));
        fs.pretendFat(card);
        fs.pretendDevice(card, Other_Device);
    }
    Result transfer(Operation operation, ReadBack setting = ReadBack::OntoCards) {
        return testing::transferFile(FileOperation({drives.table(), fs, questions, progress, setting}), messages,
                                     operation, Source, Target);
    }
    void expectFailure(Operation operation, const QString& file, Cause result, int err = 0) {
        messages.expect(failureText(operation, file, result, err), QStringLiteral("Zelvorn"));
    }
    // Nothing under the card's name, no hidden file, and the source as it was.
    void expectNothingKept() {
        EXPECT_FALSE(drives.exists(Target));
        EXPECT_EQ(drives.hiddenFiles(QStringLiteral("e:\\MQ_ROOT\\100MQV01")), QStringList());
        EXPECT_TRUE(drives.contents(Source) == bytes) << "the source as it was";
    }

    const QByteArray bytes = testing::randomBytes(Size, 7);
    testing::TempDrives drives{"ce"};
    testing::FaultyFileSystem fs;
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
};

struct CardFault {
    const char* name;
    std::function<void(testing::FaultyFileSystem&)> plant;
    Result result;
    int err;
};

void PrintTo(const CardFault& f, std::ostream* out) { *out << f.name; }

class CardThatFails : public ReadBackTest, public ::testing::WithParamInterface<std::tuple<CardFault, Operation>> {};

// The file fails with a message naming the card's file; nothing takes its name and a move's source stays.
TEST_P(CardThatFails, FailsTheFileAndKeepsNothingOfIt) {
    const auto& [fault, operation] = GetParam();
    fault.plant(fs);
    progress.expect(QStringLiteral("A.MQV"), 2 * Size);
    expectFailure(operation, Target, fault.result.cause(), fault.err);

    EXPECT_EQ(transfer(operation), fault.result);

    expectNothingKept();
}

INSTANTIATE_TEST_SUITE_P(
    ReadBack, CardThatFails,
    ::testing::Combine(::testing::Values(CardFault{.name = "OtherFirstByte",
                                                   .plant = [](auto& f) { f.corruptReadsBack(Staged); },
                                                   .result = Cause::ReadBackMismatch,
                                                   .err = 0},
                                         // The last byte of a whole block, and of the short block at the file's end.
                                         CardFault{.name = "OtherLastByteOfABlock",
                                                   .plant = [](auto& f) { f.corruptReadsBack(Staged, Block - 1); },
                                                   .result = Cause::ReadBackMismatch,
                                                   .err = 0},
                                         CardFault{.name = "OtherLastByteOfTheFile",
                                                   .plant = [](auto& f) { f.corruptReadsBack(Staged, Size - 1); },
                                                   .result = Cause::ReadBackMismatch,
                                                   .err = 0},
                                         CardFault{.name = "AReadError",
                                                   .plant = [](auto& f) { f.failStepOn(Step::Read, EIO, Staged); },
                                                   .result = Cause::DeviceError,
                                                   .err = EIO}),
                       ::testing::Values(Operation::Copy, Operation::Move)),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).name) +
               (std::get<1>(row.param) == Operation::Move ? "OnAMove" : "OnACopy");
    });

// Moves a file's modification time a second on: a rewrite's new time, whatever the clock's grain.
void touchLater(const QString& host) {
    const QByteArray path = QFile::encodeName(host);
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
}

// The source changed while it was copied: what was written is no copy of it, and the message says so
// of the source, also when it kept its size.
TEST_F(ReadBackTest, ASourceThatChangedDuringTheCopyIsNamed) {
    const struct {
        const char* what;
        QByteArray rewritten;
    } cases[] = {
        {.what = "grown", .rewritten = bytes + "more"},
        {.what = "rewritten at its size", .rewritten = testing::randomBytes(Size, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drives.writeFile(Source, bytes);
        fs.beforeStepOn(Step::OpenForReadingBack, Staged, [&] {
            drives.writeFile(Source, c.rewritten);
            touchLater(drives.hostPath(Source));
        });
        progress.expect(QStringLiteral("A.MQV"), 2 * Size);
        expectFailure(Operation::Move, Source, Cause::SourceChanged);

        EXPECT_EQ(transfer(Operation::Move), Cause::SourceChanged);

        EXPECT_FALSE(drives.exists(Target));
        EXPECT_TRUE(drives.contents(Source) == c.rewritten) << "the changed source stays";
    }
}

// キャンセル while the copy is read back cancels the file, as during its copy.
TEST_F(ReadBackTest, ACancelDuringTheReadBackCancelsTheFile) {
    progress.expect(QStringLiteral("A.MQV"), 2 * Size, Size + 1);

    EXPECT_EQ(transfer(Operation::Move), Cause::Cancelled);

    expectNothingKept();
    EXPECT_EQ(fs.calls(Step::OpenForReadingBack), 1) << "cancelled in the read-back";
}

// Only bytes that were copied onto a card are read back: not a folder on the computer, not with
// the read-back turned off.
TEST_F(ReadBackTest, NoCopyIsReadBackOffACardOrWhenTurnedOff) {
    const struct {
        const char* what;
        QString to;
        ReadBack setting;
    } cases[] = {
        {"a computer folder", QStringLiteral("c:\\N\\A.MQV"), ReadBack::OntoCards},
        {"the read-back turned off", Target, ReadBack::Never},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drives.makeDir(QStringLiteral("c:\\N"));
        progress.expect(QStringLiteral("A.MQV"), Size);
        EXPECT_EQ(testing::transferFile(FileOperation({drives.table(), fs, questions, progress, c.setting}), messages,
                                        Operation::Copy, Source, c.to),
                  Result::Done);
        EXPECT_TRUE(drives.contents(c.to) == bytes);
    }
    EXPECT_EQ(fs.calls(Step::OpenForReadingBack), 0);
}

// A card that could not be asked what it is is asked again the next time: one failed question does
// not make it a plain folder, with no read-back and no FAT limit, for the rest of the run.
TEST(VolumeFacts, AQuestionThatFailedIsAskedAgainAndAnAnswerIsKept) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\MQ_ROOT"));
    testing::FaultyFileSystem fs;
    fs.pretendFat(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))));
    fs.failStep(Step::VolumeOf, EIO);
    VolumeFacts volumes(drives.table(), fs);
    const DrivePath folder = *DrivePath::parse(QStringLiteral("e:\\MQ_ROOT"));

    EXPECT_FALSE(volumes.isCard(folder)) << "not known to be a card while it cannot be asked";
    EXPECT_TRUE(volumes.isCard(folder));
    VolumeInfo info;
    EXPECT_EQ(volumes.volumeAt(folder, info), 0);
    EXPECT_TRUE(info.fat);
    EXPECT_EQ(fs.calls(Step::VolumeOf), 2);
}

// A card mounted as a volume of its own: a copy and a move read back and arrive byte for byte.
TEST(ReadBackOntoATmpfsCard, ACopyAndAMoveArriveWhole) {
    testing::TempDrives drives{"ce"};
    const QString e = drives.hostPath(QStringLiteral("e:\\"));
    testing::ScopedMount card(e, testing::ScopedMount::Tmpfs{"size=16m"});
    if (!card.mounted()) GTEST_SKIP() << card.problem();
    const DriveTable table({{QLatin1Char('c'), drives.hostPath(QStringLiteral("c:\\")), QStringLiteral("c"), 0},
                            {QLatin1Char('e'), e, QStringLiteral("CARD"), card.device()}});
    drives.makeDir(QStringLiteral("e:\\MQ_ROOT\\100MQV01"));
    testing::FaultyFileSystem fs;
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
    for (const Operation operation : {Operation::Copy, Operation::Move}) {
        SCOPED_TRACE(operation == Operation::Move ? "move" : "copy");
        // No whole number of blocks: the last read back ends short of one.
        const QByteArray bytes = testing::randomBytes(Size + 1000, 11);
        drives.writeFile(Source, bytes);
        QFile::remove(drives.hostPath(Target));
        progress.expect(QStringLiteral("A.MQV"), 2 * bytes.size());

        EXPECT_EQ(
            testing::transferFile(FileOperation({table, fs, questions, progress}), messages, operation, Source, Target),
            Result::Done);

        EXPECT_TRUE(drives.contents(Target) == bytes);
        EXPECT_EQ(drives.exists(Source), operation == Operation::Copy);
    }
    EXPECT_EQ(fs.calls(Step::OpenForReadingBack), 2);
}

// A disk's file system that refuses O_DIRECT, as some FUSE file systems do.
class RefusesDirectReads final : public PosixFileSystem {
protected:
    int openDirect(const QByteArray&, int&) override { return EINVAL; }
};

// Of a file's pages, how many memory holds and how many there are; mapping the file reads none.
struct Pages {
    int64_t cached = -1;
    int64_t all = 0;
};
Pages pagesOf(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    const int64_t size = file.size();
    uchar* map = file.open(QIODevice::ReadOnly) ? file.map(0, size) : nullptr;
    if (!map) {
        ADD_FAILURE() << "cannot map " << path.toStdString() << ": " << file.errorString().toStdString();
        return {};
    }
    const int64_t page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(static_cast<size_t>((size + page - 1) / page));
    if (::mincore(map, static_cast<size_t>(size), resident.data()) != 0) {
        ADD_FAILURE() << "mincore: " << std::strerror(errno);
        return {};
    }
    return {.cached = std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }),
            .all = static_cast<int64_t>(resident.size())};
}

// Where O_DIRECT is refused, the flushed copy's pages leave memory before it is read back, so that
// the reads come from the disk. Shown on a disk's file system told to refuse it: tmpfs takes O_DIRECT
// nowadays, and its pages are the file and never leave.
TEST(ReadBackWhereODirectIsRefused, NoPageOfTheCopyStaysInMemory) {
    // In the working folder, on the build's disk: the temporary folder may be a tmpfs.
    const QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/read-back-XXXXXX"));
    ASSERT_TRUE(dir.isValid()) << dir.errorString().toStdString();
    struct statfs where {};
    ASSERT_EQ(::statfs(QFile::encodeName(dir.path()).constData(), &where), 0);
    if (where.f_type == TMPFS_MAGIC || where.f_type == RAMFS_MAGIC)
        GTEST_SKIP() << "the working folder is in memory, where no page can leave";
    RefusesDirectReads files;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("A.MQV")));
    const QByteArray bytes = testing::randomBytes(Size, 5);
    int fd = -1;
    ASSERT_EQ(files.createNew(path, fd), 0);
    EXPECT_EQ(files.write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), 0);
    EXPECT_EQ(files.sync(fd), 0);
    EXPECT_EQ(files.close(fd), 0);
    const Pages written = pagesOf(path);
    ASSERT_EQ(written.cached, written.all) << "the copy just written is all in memory";

    ASSERT_EQ(files.openForReadingBack(path, fd), 0);
    EXPECT_EQ(pagesOf(path).cached, 0) << "of " << written.all << " pages";
    EXPECT_EQ(files.close(fd), 0);
}

}  // namespace
}  // namespace zelvorn
