// The engine with the real progress window, offscreen: a slow transfer brings the window up, and
// its Cancel button ends the transfer with nothing left behind.

#include "tests/support/as_a_person.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/lone_run.h"
#include "tests/support/modal_watch.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/transfer_file.h"
#include "texts/texts.h"
#include "transfer/file_operation.h"
#include "ui/progress_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zelvorn {
namespace {

using testing::randomBytes;

using testing::ModalWatch;

using namespace std::chrono_literals;
using testing::Other_Device;
using testing::Step;

// Runs one file operation per case against temporary drive letters and a file system wrapper that
// slows each data step, with scripted questions, messages and dialogs in place of a user. A modal
// watch waits for the progress dialog, checks its title and file name label, and clicks Cancel as
// a person would. After the run returns, the test checks that the click happened and the result is
// Cancelled. It also checks that no modal window remains, the source is unchanged and the target
// folder holds only what was there before. Each case builds its own drives and fakes, so nothing
// carries over between cases.
const QString Source = QStringLiteral("c:\\M\\A.MQV");
const QString TargetFolder = QStringLiteral("e:\\MQ_ROOT\\100MQV01");
const QString Target = TargetFolder + QStringLiteral("\\A.MQV");
// Read in 1 MiB steps, each held back: seven slow steps if nobody cancels, so a window that never
// comes up fails the test instead of hanging it, and the window has seconds to come up in.
constexpr int64_t Size = 6 << 20;
// Delay that slowData applies to each data step: at 400 ms per MiB, an uncancelled 6 MiB transfer
// takes about 2.4 seconds.
constexpr auto SlowStep = 400ms;

TEST(FileOperationWithProgressWindow, CancelInTheWindowEndsTheTransferWithNothingLeftBehind) {
    // acrossFileSystems makes the e: drive report another device. earlier puts a 1000-byte file at
    // the target first, which brings up a replace question.
    const struct {
        const char* what;
        Operation operation;
        bool acrossFileSystems = false;
        bool earlier = false;
    } cases[] = {
        {.what = "copy", .operation = Operation::Copy},
        {.what = "copy onto an earlier file", .operation = Operation::Copy, .earlier = true},
        {.what = "move across file systems", .operation = Operation::Move, .acrossFileSystems = true},
    };
    // Both buffers are made once, outside the loop, and each case compares the files read back
    // from disk against them.
    const QByteArray sourceBytes = randomBytes(Size, 1);
    const QByteArray earlierBytes = randomBytes(1000, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDrives drives{"ce"};
        drives.writeFile(Source, sourceBytes);
        drives.makeDir(TargetFolder);
        if (c.earlier) drives.writeFile(Target, earlierBytes);
        testing::FaultyFileSystem fs;
        fs.failStep(Step::CopyRange, ENOSYS);  // reads and writes: a step a megabyte
        fs.slowData(SlowStep);
        if (c.acrossFileSystems)
            fs.pretendDevice(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))), Other_Device);
        testing::ScriptedQuestions questions;
        // Only the earlier case scripts the replace question. Answering Yes lets the copy start,
        // so the cancel must then leave the earlier bytes untouched.
        if (c.earlier) questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
        testing::ScriptedMessageBox messages;  // a cancel is no failure: no message
        testing::ScriptedDialogs dialogs;
        QtRunCarrier runs(messages, questions, dialogs, 50ms, 20ms);  // the window early, so the test waits little

        bool cancelled = false;
        // The callback returns false for any window that is not a ProgressDialog. It returns true
        // once it has dealt with the progress dialog.
        ModalWatch watch([&](QWidget* w) {
            auto* dialog = qobject_cast<ProgressDialog*>(w);
            if (!dialog) return false;
            EXPECT_EQ(dialog->windowTitle(), wordsFor(c.operation).title);
            if (auto* file = dialog->findChild<QLabel*>(ProgressDialog::FileName))
                EXPECT_EQ(file->text(), QStringLiteral("A.MQV"));
            else
                ADD_FAILURE() << "no file name";
            auto* cancel = dialog->findChild<QPushButton*>(ProgressDialog::CancelButton);
            // Without a Cancel button the dialog is rejected directly, so it still closes and the
            // missing button is reported as a failure.
            if (!cancel) {
                ADD_FAILURE() << "no Cancel button";
                dialog->reject();
                return true;
            }
            testing::clickAsAPerson(cancel);
            cancelled = true;
            return true;
        });

        // Starts as Cause::Other, so a run whose body never assigns it fails the Cancelled check.
        Result result = Cause::Other;
        // The plan is one operation of one file of Size bytes. The body pairs item 1 with a name
        // and runs transferFile through a FileOperation built on the drive table, the faulty file
        // system and the host.
        runs.carry(testing::lonePlan(c.operation, 1, {Size}), [&](RunHost& host) {
            host.pair(1, QStringLiteral("A.MAI"));
            result = testing::transferFile(FileOperation({drives.table(), fs, host, host}), host, c.operation, Source,
                                           Target);
        });

        EXPECT_TRUE(cancelled) << "the transfer ended before its window came up";
        EXPECT_EQ(result, Cause::Cancelled);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window outlived the transfer";
        QFile source(drives.hostPath(Source));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_TRUE(source.readAll() == sourceBytes) << "the source as it was";
        QFile target(drives.hostPath(Target));
        if (c.earlier) {
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_TRUE(target.readAll() == earlierBytes) << "the earlier file as it was";
        } else {
            EXPECT_FALSE(target.exists()) << "nothing under the final name";
        }
        // Listing with QDir::Hidden also catches hidden partial files. With an earlier file only
        // A.MQV may remain; otherwise the folder must be empty.
        EXPECT_EQ(QDir(drives.hostPath(TargetFolder)).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot),
                  c.earlier ? QStringList{QStringLiteral("A.MQV")} : QStringList())
            << "no hidden copy left";
    }
}

}  // namespace
}  // namespace zelvorn
