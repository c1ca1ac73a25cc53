// A copy, move or delete run as one job: its work on a thread of its own while the window waits,
// and the rules that keep that safe, with the window's logic over temporary drives.

#include "app/tool_win.h"
#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/lone_run.h"
#include "tests/support/user_trash.h"
#include "texts/texts.h"
#include "transfer/error_reporter.h"
#include "transfer/staged_file.h"
#include "ui/qt_program_end.h"
#include "ui/qt_run_host.h"
#include "ui/user_thread_calls.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace zelvorn {
namespace {

using namespace std::chrono_literals;

const QString SourceFolder = QStringLiteral("c:\\M");
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir + QStringLiteral("\\A.MQV");
const QString CardIndex = QStringLiteral("e:") + Base_Movie_Dir + QStringLiteral("\\A.MAI");

bool onUserThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// The failure the tests plant, wherever they plant it.
Failure planted() { return Failure(Cause::DeviceError, QStringLiteral("planted")); }

// c:\M holds pair A, selected, and e: is a card with its two folders as the destination; the runs'
// work goes through a job as in the program.
class RunJob : public ::testing::Test, public testing::FormFixture {
protected:
    void SetUp() override { runs = &carried; }

    void showPairA() {
        drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        drives.makeDir(QStringLiteral("e:") + Base_Movie_Dir);
        drives.makeDir(QStringLiteral("e:") + Movie_Data_Dir);
        drives.writeFile(SourceFolder + QStringLiteral("\\A.MAI"), index);
        drives.writeSized(SourceFolder + QStringLiteral("\\A.MQV"), 3000);
        form().Form_Load();
        form().Drive_Lb[1].setDrive(QStringLiteral("e:"));
        form().Dir_Lb[0].setPath(SourceFolder);
        form().ListView1.setSelected(0, true);
        form().ListView1.click();
    }

    // The copy's one message: the planted failure, under the routine's name.
    void expectPlantedReported() {
        messages.expect(File_Module::errorText(QStringLiteral("Copy_File_FuncM()"), planted()), errorTitle());
    }

    void expectPairAOnlyAtTheSource() {
        EXPECT_EQ(drives.contents(SourceFolder + QStringLiteral("\\A.MQV")).size(), 3000);
        EXPECT_EQ(drives.contents(SourceFolder + QStringLiteral("\\A.MAI")), index);
        EXPECT_FALSE(drives.exists(CardMovie));
        EXPECT_FALSE(drives.exists(CardIndex));
    }

    const QByteArray index = testing::indexFile(0x120, 0x124, 0x11F, "A");
    QtRunCarrier carried{messages, questions, dialogs};
};

// A refresh replaces the whole drive table, which the run's work reads: a card mounted or pulled
// in the middle of a copy or a delete reaches the lists once the run is over, held, not lost.
TEST_F(RunJob, AMountChangeInTheMiddleOfARunReachesTheDriveListsAfterIt) {
    const testing::UserTrash trash;
    showPairA();
    const struct {
        const char* run;
        Button& command;
        testing::Step step;
        QByteArray file;
    } commands[] = {{"a copy", form().cmdCopy, testing::Step::CreateNew, workingFileName(QStringLiteral("A.MQV"))},
                    {"a delete", form().cmd_del, testing::Step::MoveToTrash, "A.MAI"}};
    dialogs.expectDialog(deleteQuestion(QStringLiteral("A.MAI")), QuesAnswer::Yes);
    MountWatch mounts;
    form().followMounts(mounts);
    int listsChanged = 0;
    QObject::connect(&form().Drive_Lb.side0, &Control::changed, [&listsChanged] { ++listsChanged; });
    for (const auto& r : commands) {
        SCOPED_TRACE(r.run);
        int changedInTheRun = -1;
        fileSystem.beforeStepOn(r.step, r.file, [&] {
            QMetaObject::invokeMethod(
                &mounts,
                [&] {
                    emit mounts.changed();
                    changedInTheRun = listsChanged;
                },
                Qt::BlockingQueuedConnection);
        });
        const int beforeTheRun = listsChanged;

        form().ListView1.setSelected(0, true);  // the refresh after the copy cleared it
        form().ListView1.click();
        r.command.click();

        EXPECT_EQ(changedInTheRun, beforeTheRun);
        const int afterTheRun = listsChanged;
        QCoreApplication::processEvents();
        EXPECT_EQ(listsChanged, afterTheRun + 1) << "the change is held, not lost";
    }
    EXPECT_EQ(drives.contents(CardMovie).size(), 3000) << "the copy went on";
    EXPECT_FALSE(drives.exists(SourceFolder + QStringLiteral("\\A.MAI"))) << "the delete went on";
}

// A failure in what the work asks of the user-interface thread, here the status line, goes back to
// the work and is reported under the routine's name, as one of the work's own would be: from the
// end's status line, which the work waits for, at once; from the pair's, which is posted, not
// waited for, at the work's next ask.
TEST_F(RunJob, AFailureOnTheUserInterfaceThreadIsReportedUnderTheRoutinesName) {
    showPairA();
    const struct {
        const char* line;
        bool atTheEnd;
    } lines[] = {{"the end's status line", true}, {"the pair's status line", false}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        const QMetaObject::Connection failing =
            QObject::connect(&form().lbl_sts, &Control::changed, [this, atTheEnd = l.atTheEnd] {
                const bool ended = form().lbl_sts.caption() == QStringLiteral("終了しました。");
                if (onUserThread() && ended == atTheEnd) throw planted();
            });
        expectPlantedReported();

        form().cmdCopy.click();

        messages.verify();
        QObject::disconnect(failing);
        EXPECT_EQ(drives.contents(SourceFolder + QStringLiteral("\\A.MAI")), index);
        EXPECT_EQ(drives.hiddenFiles(QStringLiteral("e:") + Movie_Data_Dir), QStringList());
        // The next run finds the card as the first did.
        QFile::remove(drives.hostPath(CardIndex));
        QFile::remove(drives.hostPath(CardMovie));
    }
}

// A failure that leaves the window's wait for the run lets the work go from the call it waits for,
// waits for it to end, and is reported under the routine's name: the click returns.
TEST_F(RunJob, AFailureThatLeavesTheWaitReleasesTheWorkAndIsReported) {
    showPairA();
    fileSystem.beforeStepOn(testing::Step::CreateNew, workingFileName(QStringLiteral("A.MQV")), [] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { throw planted(); }, Qt::QueuedConnection);
    });
    expectPlantedReported();

    form().cmdCopy.click();

    messages.verify();
}

// Whatever escapes the run's work on its thread is reported as if the routine itself had failed.
TEST_F(RunJob, AFailureOnTheRunsThreadIsReportedUnderTheRoutinesName) {
    showPairA();
    fileSystem.onEveryCall([](testing::Step step) {
        if (step == testing::Step::Status && !onUserThread()) throw planted();
    });
    expectPlantedReported();

    form().cmdCopy.click();

    messages.verify();
    expectPairAOnlyAtTheSource();
}

// Without a thread to carry it, a run is reported under its routine's name and touches no file.
TEST_F(RunJob, WithoutAThreadTheRunIsReportedAndTouchesNoFile) {
    class NoThreads final : public QtRunCarrier {
        using QtRunCarrier::QtRunCarrier;
        std::jthread startThread(std::function<void()>) override {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
    } noThreads{messages, questions, dialogs};
    runs = &noThreads;
    showPairA();
    const struct {
        Button& command;
        const char* routine;
    } cases[] = {{form().cmdCopy, "Copy_File_FuncM()"},
                 {form().cmd_mov, "Copy_File_FuncM()"},
                 {form().cmd_del, "Del_File_FuncM()"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        // The list after it reads the files again; the run writes, moves and removes none.
        const int calls = fileSystem.calls(testing::Step::CreateNew) + fileSystem.calls(testing::Step::Remove) +
                          fileSystem.calls(testing::Step::MoveToTrash);
        messages.expect(File_Module::errorText(
                            QLatin1String(c.routine),
                            Failure(Cause::OutOfMemory, QStringLiteral("No thread could be started for the run"))),
                        errorTitle());
        c.command.click();
        messages.verify();
        expectPairAOnlyAtTheSource();
        EXPECT_EQ(fileSystem.calls(testing::Step::CreateNew) + fileSystem.calls(testing::Step::Remove) +
                      fileSystem.calls(testing::Step::MoveToTrash),
                  calls);
    }
}

// Once the program is ending, a call on the user-interface thread is not run, and says so: one
// asked after the end, and one that was waiting for its turn when the end came.
TEST(UserThreadCalls, OnceEndedACallIsNotRunAndSaysSo) {
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "waiting" : "asked after");
        UserThreadCalls calls;
        if (!waiting) calls.end();
        bool ran = false;
        std::atomic<int> said = -1;
        std::jthread worker([&] { said = calls.call([&ran] { ran = true; }); });
        if (waiting) {
            // The user-interface thread runs no events meanwhile: the call waits for its turn.
            std::this_thread::sleep_for(100ms);
            calls.end();
        }
        worker.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(said, 0);
        EXPECT_FALSE(ran);
    }
}

// Failures reach the run's thread in the order they came about on the user-interface thread: what
// a post threw comes before the failure of a call asked after it, and before a later post's.
TEST(UserThreadCalls, AFailurePostedEarlierIsThrownBeforeALaterOne) {
    const auto fails = [](const char* text) {
        return [text] { throw Failure(Cause::DeviceError, QLatin1String(text)); };
    };
    const struct {
        const char* then;
        std::function<void(UserThreadCalls&)> ask;
    } cases[] = {
        {"a call that fails", [&](UserThreadCalls& calls) { calls.call(fails("later")); }},
        {"a post that fails, then a call",
         [&](UserThreadCalls& calls) {
             calls.post(fails("later"));
             calls.call([] {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        UserThreadCalls calls;
        QEventLoop wait;
        QString thrown;
        std::jthread worker([&] {
            calls.post(fails("posted first"));
            try {
                c.ask(calls);
            } catch (const Failure& failure) {
                thrown = failure.description;
            }
            QMetaObject::invokeMethod(
                &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
        });
        wait.exec();
        worker.join();
        EXPECT_EQ(thrown, QStringLiteral("posted first"));
    }
}

// Once the program is ending nothing shows: a message is dropped, each question is answered as
// closing its window would, and a file's data is cancelled; the run is told to stop.
TEST(QtRunCarrier, OnceTheProgramIsEndingNothingShowsAndEveryQuestionIsAnsweredAsClosing) {
    testing::QuietRuns runs;
    bool carried = false;
    // In the program's own event loop, as a click starts a run.
    QTimer::singleShot(0, [&] {
        runs.carry(testing::lonePlan(Operation::Copy, 1, {1}), [](RunHost& host) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QtProgramEnd().endProgram(); }, Qt::BlockingQueuedConnection);
            for (int i = 0; i < 10'000 && !host.stopRequested(); ++i) std::this_thread::sleep_for(1ms);
            ASSERT_TRUE(host.stopRequested());

            EXPECT_EQ(host.show(QStringLiteral("m"), QStringLiteral("t"), MessageButtons::Ok), MessageAnswer::Ok);
            EXPECT_EQ(host.show(QStringLiteral("m"), QStringLiteral("t"), MessageButtons::YesNo), MessageAnswer::No);
            const std::pair<QuestionKind, Answer> answers[] = {{QuestionKind::ReplaceFile, Answer::Cancel},
                                                               {QuestionKind::CreateFolder, Answer::No},
                                                               {QuestionKind::DeletePermanently, Answer::No}};
            for (const auto& [kind, answer] : answers) EXPECT_EQ(host.ask(kind, QStringLiteral("q")), answer);
            ParamFile param{.ques_msg = QStringLiteral("q"), .ques_ans = QuesAnswer::Yes, .mkdir_name = {}};
            host.dialog_ques(param);
            EXPECT_EQ(param.ques_ans, QuesAnswer::Cancel);
            EXPECT_EQ(host.run({QStringLiteral("ファイルのコピー"), QStringLiteral("A.MQV"), 1},
                               [](const ProgressReport& report) { return report(1) ? 0 : ECANCELED; }),
                      ECANCELED);
        });
        carried = true;
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(carried);
}

}  // namespace
}  // namespace zelvorn
