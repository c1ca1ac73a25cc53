// Copies onto a real FAT file system, served in user space: what real cards are. FAT holds no file
// of 4 GiB or more, keeps no owner or mode, and ignores letter case in names.

#include "tests/support/fat_card.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "texts/texts.h"
#include "transfer/file_operation.h"

#include <gtest/gtest.h>
#include <QDir>

namespace zelvorn {
namespace {

using testing::Step;

const QString Folder = QStringLiteral("e:\\MQ_ROOT\\100MQV01");

class FatCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!card.mounted()) GTEST_SKIP() << card.problem();
        drives.makeDir(Folder);
    }
    Result copy(const QString& from, const QString& to) {
        return testing::transferFile(FileOperation({drives.table(), fs, questions, progress}), messages,
                                     Operation::Copy, from, to);
    }
    QStringList entries() const {
        return QDir(drives.hostPath(Folder)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    testing::TempDrives drives{"ce"};
    testing::FatCard card{drives.hostPath(QStringLiteral("e:\\")), 8};
    testing::FaultyFileSystem fs;
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
};

// A movie of 4.5 GiB is refused before a byte of it is written, with the reason; the card is as it was.
TEST_F(FatCardTest, AFileOf4GiBOrMoreIsRefusedBeforeAnyByteIsWritten) {
    const QString big = QStringLiteral("c:\\M\\BIG.MQV");
    drives.writeSized(big, (int64_t{9} << 30) / 2);
    const QString to = Folder + QStringLiteral("\\BIG.MQV");
    messages.expect(failureText(Operation::Copy, to, Cause::TooLarge, 0), QStringLiteral("Zelvorn"));

    EXPECT_EQ(copy(big, to), Cause::TooLarge);

    EXPECT_EQ(fs.calls(Step::CreateNew), 0);
    EXPECT_EQ(entries(), QStringList());
}

// FAT keeps no mode, so setting one fails; the copy arrives all the same. The card finds a0001.mai
// under A0001.MAI, so the user is asked before it is replaced, and it stays one file.
TEST_F(FatCardTest, ACopyArrivesWithoutAModeAndANameInOtherLettersIsTheSameFile) {
    const QByteArray bytes = testing::randomBytes(5000, 4);
    drives.writeFile(QStringLiteral("c:\\M\\A0001.MAI"), bytes);
    drives.writeFile(Folder + QStringLiteral("\\a0001.mai"), "an older index file");
    const QString to = Folder + QStringLiteral("\\A0001.MAI");
    questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
    progress.expect(QStringLiteral("A0001.MAI"), 2 * bytes.size());  // written, then read back

    EXPECT_EQ(copy(QStringLiteral("c:\\M\\A0001.MAI"), to), Result::Done);

    EXPECT_EQ(entries().size(), 1) << entries().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(drives.contents(to) == bytes);
    questions.verify();
    progress.verify();
}

// The longest name FAT takes, 255 letters, has room for the working name beside it. (The FAT served
// here refuses every name outside ASCII, so a name of kanji is tried on the host's disk.)
TEST_F(FatCardTest, AName255LettersLongArrives) {
    const QString name = QString(251, QLatin1Char('L')) + QStringLiteral(".MQV");
    const QByteArray bytes = testing::randomBytes(5000, 6);
    drives.writeFile(QStringLiteral("c:\\M\\") + name, bytes);
    progress.expect(name, 2 * bytes.size());

    EXPECT_EQ(copy(QStringLiteral("c:\\M\\") + name, Folder + QLatin1Char('\\') + name), Result::Done);

    EXPECT_EQ(entries(), QStringList{name});
    EXPECT_TRUE(drives.contents(Folder + QLatin1Char('\\') + name) == bytes);
}

// A move onto the card is read back from the FAT image, byte for byte, before its source goes.
TEST_F(FatCardTest, AMoveIsReadBackBeforeItsSourceGoes) {
    const QByteArray bytes = testing::randomBytes(3 << 20, 5);
    const QString from = QStringLiteral("c:\\M\\A0002.MQV");
    drives.writeFile(from, bytes);
    const QString to = Folder + QStringLiteral("\\A0002.MQV");
    progress.expect(QStringLiteral("A0002.MQV"), 2 * bytes.size());

    EXPECT_EQ(testing::transferFile(FileOperation({drives.table(), fs, questions, progress}), messages, Operation::Move,
                                    from, to),
              Result::Done);

    EXPECT_TRUE(drives.contents(to) == bytes);
    EXPECT_FALSE(drives.exists(from));
    EXPECT_EQ(fs.calls(Step::OpenForReadingBack), 1);
    progress.verify();
}

}  // namespace
}  // namespace zelvorn
