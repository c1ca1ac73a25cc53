// Delete of one file: into the user's trash where that frees space on its disk, else for good once
// the user allows it, asked at most once while the caller keeps the answer.

#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "tests/support/user_trash.h"
#include "texts/app_info.h"
#include "texts/texts.h"
#include "transfer/file_operation.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <functional>
#include <optional>

namespace zelvorn {
namespace {

using testing::Other_Device;
using testing::Step;

const QString File = QStringLiteral("c:\\M\\A.MQV");
// The two reasons the permanent-delete question gives.
const QString NoSpaceFreed = QStringLiteral("空き容量は増えません");
const QString TrashUnusable = QStringLiteral("ごみ箱を使えない");

class FileDeleteTest : public ::testing::Test {
protected:
    FileDeleteTest() { drives.writeFile(File, bytes); }

    // One engine keeps one answer to deleting for good, as a delete run does.
    FileOperation engine(testing::FaultyFileSystem& fs) {
        return FileOperation({drives.table(), fs, questions, progress});
    }
    // The drive's files seem to lie on a disk of their own, as a card's do.
    void onAnotherDisk(testing::FaultyFileSystem& fs, const char* drive) {
        fs.pretendDevice(QFile::encodeName(drives.hostPath(QString::fromLatin1(drive))), Other_Device);
    }

    const QByteArray bytes = QByteArrayLiteral("movie data");
    testing::UserTrash trash;
    testing::TempDrives drives{"ce"};
    testing::ScriptedQuestions questions;
    testing::ScriptedProgress progress;
    testing::ScriptedMessageBox messages;
};

// Trashing frees the space, so it needs no permission, and the answer given before stays as it was
// for the next file. The trash is made on first use, its data folder too.
TEST_F(FileDeleteTest, AFileOnTheTrashsDiskGoesToTheTrashWhateverThePermission) {
    for (const std::optional<Answer> before :
         {std::optional<Answer>(), std::optional(Answer::Yes), std::optional(Answer::No)}) {
        SCOPED_TRACE(!before ? "not asked yet" : *before == Answer::Yes ? "allowed for good" : "refused for good");
        trash.clear();
        drives.writeFile(File, bytes);
        testing::FaultyFileSystem fs;
        FileOperation files = engine(fs);
        if (before) {
            // A card's file first: the trash would keep its bytes on the card, so the user is asked.
            onAnotherDisk(fs, "e:\\");
            drives.writeFile(QStringLiteral("e:\\D\\B.MQV"), bytes);
            questions.expect(QuestionKind::DeletePermanently, *before);
            testing::removeFile(files, messages, QStringLiteral("e:\\D\\B.MQV"));
            questions.verify();
        }

        EXPECT_EQ(testing::removeFile(files, messages, File), Result::Done);

        EXPECT_FALSE(drives.exists(File));
        EXPECT_EQ(trash.files(), QStringList{QStringLiteral("A.MQV")});
        EXPECT_EQ(trash.trashedBytes(QStringLiteral("A.MQV")), bytes);
        EXPECT_EQ(trash.infos(), QStringList{QStringLiteral("A.MQV.trashinfo")});
        const QByteArray info = trash.info(QStringLiteral("A.MQV"));
        EXPECT_TRUE(info.startsWith("[Trash Info]\n")) << info.toStdString();
        EXPECT_TRUE(info.contains("\nPath=" + QUrl::toPercentEncoding(drives.hostPath(File), "/") + "\n"))
            << "the trash can put it back: " << info.toStdString();
        EXPECT_TRUE(info.contains("\nDeletionDate=")) << info.toStdString();
        EXPECT_EQ(files.permanentDeleteRefused(), before == Answer::No);
    }
}

// A trash that answers that it took the file while the file stays in its folder has not deleted
// it: the delete fails, and the file is not reported gone.
TEST_F(FileDeleteTest, ATrashThatSaysItTookAFileStillInItsFolderIsAFailure) {
    drives.writeFile(File, bytes);
    testing::FaultyFileSystem fs;
    fs.trashKeepsFiles();
    messages.expect(failureText(Operation::Delete, File, Cause::StillThere, 0), App::Title);

    EXPECT_NE(testing::removeFile(engine(fs), messages, File), Result::Done);

    EXPECT_TRUE(drives.contents(File) == bytes);
}

// Where the trash would keep the bytes on the card, or cannot take the file, the user decides; No
// (closing the question answers No too) keeps the file.
TEST_F(FileDeleteTest, AFileTheTrashCannotFreeAsksToDeleteForGood) {
    const struct {
        const char* what;
        std::function<void(testing::FaultyFileSystem&)> setUp;
        std::optional<QString> reason;
    } causes[] = {
        {"the file is on another disk than the trash", [this](auto& fs) { onAnotherDisk(fs, "c:\\"); }, NoSpaceFreed},
        {"the trash is on another disk", [](auto& fs) { fs.pretendTrashDevice(Other_Device); }, NoSpaceFreed},
        {"the trash fails", [](auto& fs) { fs.failStep(Step::MoveToTrash, EIO); }, TrashUnusable},
        {"the trash's disk cannot be told", [](auto& fs) { fs.failStep(Step::TrashDevice, EACCES); }, std::nullopt},
    };
    for (const auto& c : causes) {
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(::testing::Message() << c.what << (answer == Answer::Yes ? ", Yes" : ", No"));
            trash.clear();
            drives.writeFile(File, bytes);
            testing::FaultyFileSystem fs;
            c.setUp(fs);
            questions.expect(QuestionKind::DeletePermanently, answer);
            FileOperation files = engine(fs);

            const Result result = testing::removeFile(files, messages, File);

            questions.verify();
            EXPECT_TRUE(questions.lastText().contains(QStringLiteral("c:"))) << questions.lastText().toStdString();
            if (c.reason) {
                EXPECT_TRUE(questions.lastText().contains(*c.reason)) << questions.lastText().toStdString();
            }
            if (answer == Answer::Yes) {
                EXPECT_EQ(result, Result::Done);
                EXPECT_FALSE(drives.exists(File));
                EXPECT_FALSE(files.permanentDeleteRefused());
            } else {
                EXPECT_EQ(result, Cause::Cancelled);
                EXPECT_EQ(drives.contents(File), bytes);
                EXPECT_TRUE(files.permanentDeleteRefused());
            }
            EXPECT_EQ(trash.files(), QStringList()) << "deleted for good or kept, never trashed";
        }
    }
}

// A delete run keeps one permission for all its files: one question at most, whatever the answer.
TEST_F(FileDeleteTest, ARunAsksOnceAndKeepsTheAnswerForEveryFile) {
    const QStringList run = {QStringLiteral("e:\\D\\A.MAI"), QStringLiteral("e:\\D\\A.MQV"),
                             QStringLiteral("e:\\D\\B.MQV")};
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        for (const QString& file : run) drives.writeFile(file, bytes);
        testing::FaultyFileSystem fs;
        onAnotherDisk(fs, "e:\\");
        questions.expect(QuestionKind::DeletePermanently, answer);
        FileOperation files = engine(fs);

        for (const QString& file : run) {
            SCOPED_TRACE(file.toStdString());
            const bool allowed = answer == Answer::Yes;
            EXPECT_EQ(testing::removeFile(files, messages, file), allowed ? Result::Done : Cause::Cancelled);
            EXPECT_EQ(drives.exists(file), !allowed);
        }

        questions.verify();
        EXPECT_EQ(files.permanentDeleteRefused(), answer == Answer::No);
        EXPECT_EQ(trash.files(), QStringList());
    }
}

// Every failure is told once, in the delete's own words, and leaves what could not be deleted.
TEST_F(FileDeleteTest, AFailureIsToldOnceAndIsNoSuccess) {
    const struct {
        const char* what;
        QString path;
        std::function<void(testing::FaultyFileSystem&)> setUp;
        std::optional<Answer> asked;
        Result result;
        int err;
    } failures[] = {
        {"a missing file", QStringLiteral("c:\\M\\GONE.MQV"), [](auto&) {}, {}, Cause::NotFound, ENOENT},
        {"a folder", QStringLiteral("c:\\M"), [](auto&) {}, {}, Cause::IsAFolder, EISDIR},
        {"a drive that is not there", QStringLiteral("x:\\M\\A.MQV"), [](auto&) {}, {}, Cause::NotReady, 0},
        {"a card's file that cannot be unlinked", File,
         [this](auto& fs) {
             onAnotherDisk(fs, "c:\\");
             fs.failStep(Step::Remove, EROFS);
         },
         Answer::Yes, Cause::ReadOnly, EROFS},
        {"a trash that fails, then an unlink that fails", File,
         [](auto& fs) {
             fs.failStep(Step::MoveToTrash, EIO);
             fs.failStep(Step::Remove, EACCES);
         },
         Answer::Yes, Cause::AccessDenied, EACCES},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        drives.writeFile(File, bytes);
        testing::FaultyFileSystem fs;
        f.setUp(fs);
        if (f.asked) questions.expect(QuestionKind::DeletePermanently, *f.asked);
        messages.expect(failureText(Operation::Delete, f.path, f.result.cause(), f.err), QStringLiteral("Zelvorn"));

        EXPECT_EQ(testing::removeFile(engine(fs), messages, f.path), f.result);

        questions.verify();
        messages.verify();
        EXPECT_EQ(drives.contents(File), bytes);
        EXPECT_TRUE(QFileInfo(drives.hostPath(QStringLiteral("c:\\M"))).isDir());
        EXPECT_EQ(trash.files(), QStringList());
    }
}

// A worn card may fail a removal it carried out, so where the file is afterwards decides: still
// there, the delete failed; plainly gone, it was deleted; where that cannot be told, it is not said
// to have stayed.
TEST_F(FileDeleteTest, ARemovalThatFailsIsJudgedByWhereTheFileIsAfterIt) {
    const struct {
        const char* what;
        bool removed;     // the failing call removed the file all the same
        bool unreadable;  // the look for it afterwards fails
        Result result;
        Place place;
        QString message;
    } cases[] = {
        {"still there", false, false, Cause::DeviceError, Place::Named,
         failureText(Operation::Delete, File, Cause::DeviceError, EIO)},
        {"gone all the same", true, false, Result::Done, Place::Gone, {}},
        {"cannot be told", true, true, Cause::DeviceError, Place::InDoubt,
         doneUnflushedText(Operation::Delete, File, Cause::DeviceError, EIO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drives.writeFile(File, bytes);
        testing::FaultyFileSystem fs;
        onAnotherDisk(fs, "c:\\");
        questions.expect(QuestionKind::DeletePermanently, Answer::Yes);
        if (c.removed)
            fs.beforeStepOn(Step::Remove, "M/A.MQV", [&] {
                QFile::remove(drives.hostPath(File));
                if (c.unreadable) fs.failStepOn(Step::Status, EIO, "M/A.MQV");
            });
        fs.failStepOn(Step::Remove, EIO, "M/A.MQV");
        if (!c.message.isEmpty()) messages.expect(c.message, App::Title);
        FileOperation files = engine(fs);

        EXPECT_EQ(testing::removeFile(files, messages, File), c.result);

        messages.verify();
        EXPECT_EQ(files.removal(Role::SourceMovie, files.path(File)).files.front().place, c.place);
        EXPECT_EQ(drives.exists(File), !c.removed);
    }
}

// A trash that cannot be made fails as any other trash does. Qt does not say so: it reports
// success and moves the file into files/ of the working folder, outside any trash, where the user
// would never look for it.
TEST_F(FileDeleteTest, ATrashThatCannotBeMadeIsATrashThatFails) {
    QDir().mkpath(trash.dataHome());
    QFile blocker(trash.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testing::FaultyFileSystem fs;
    questions.expect(QuestionKind::DeletePermanently, Answer::No);

    EXPECT_EQ(testing::removeFile(engine(fs), messages, File), Cause::Cancelled);

    EXPECT_EQ(drives.contents(File), bytes) << "the file stays in its folder";
    EXPECT_FALSE(QFileInfo::exists(trash.home() + QStringLiteral("/files/A.MQV"))) << "misplaced, not trashed";
}

}  // namespace
}  // namespace zelvorn
