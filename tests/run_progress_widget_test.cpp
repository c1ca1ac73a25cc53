// The run's progress window over a whole copy, offscreen: three pairs through a slow card on a
// clock the test holds. The test looks at the window before every step of data, while the data
// waits, so what it sees does not depend on the machine's pace.

#include "app/tool_win.h"
#include "tests/support/as_a_person.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/forwarding_host.h"
#include "tests/support/manual_clock.h"
#include "tests/support/modal_watch.h"
#include "tests/support/recording_program_end.h"
#include "tests/support/run_scene.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_drives.h"
#include "tests/support/throttled_file_system.h"
#include "tests/support/user_trash.h"
#include "transfer/staged_file.h"
#include "ui/dialog_ques.h"
#include "ui/progress_dialog.h"
#include "ui/qt_questions.h"
#include "ui/qt_run_host.h"
#include "ui/qt_window_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <condition_variable>
#include <mutex>

namespace zelvorn {
namespace {

using namespace std::chrono_literals;

using testing::Run_Destination;
using testing::Run_Source;
using testing::runPath;
constexpr size_t Step = 128 * 1024;
constexpr int64_t Rate = 64 * 1024;  // a step every two seconds
const QString Total = QStringLiteral(" / 2.5 MB");

class NoVersionWindow final : public VersionWindow {
public:
    void show() override {}
};

ProgressDialog* runWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ProgressDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

QString value(ProgressDialog* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("(no label)");
}

// Seconds in a time-left text below a minute; -1 for any other text.
int seconds(const QString& text) {
    const auto match = QRegularExpression(QStringLiteral("^約 (\\d+) 秒$")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The runs as the program carries them, with a moment for the test just before each delete
// question, on the run's own thread, before the host knows that it questions.
class BeforeAsking final : public RunCarrier {
public:
    explicit BeforeAsking(RunCarrier& runs) : runs_(runs) {}
    void carry(const RunPlan& plan, const std::function<void(RunHost&)>& work) override {
        runs_.carry(plan, [&](RunHost& host) {
            Host watched(host, *this);
            work(watched);
        });
    }
    std::function<void()> before;

private:
    class Host final : public testing::ForwardingHost {
    public:
        Host(RunHost& host, BeforeAsking& runs) : ForwardingHost(host), runs_(runs) {}
        void dialog_ques(ParamFile& param) override {
            if (runs_.before) runs_.before();
            ForwardingHost::dialog_ques(param);
        }

    private:
        BeforeAsking& runs_;
    };
    RunCarrier& runs_;
};

// Pairs A, B and C in c:\M (movie files of 1 MB, 1 MB and 512 KB), all selected, to be copied to
// e:\MOV through the real progress window and the real questions.
class RunWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeRunPairs(drives, {1024 * 1024, 1024 * 1024, 512 * 1024});
        testing::selectRunPairs(form);
        form.lbl_DrvFsize.setCaption(QStringLiteral("not refreshed"));
        started = clock.now();
        files.beforeEachStep([this] { look(); });
    }

    // Before each step of data: the window is up exactly when the run has worked half a second,
    // it is the one window of the run, and it shows how far the run is.
    void look() {
        ProgressDialog* window = runWindow();
        const auto worked = clock.now() - started - asked;
        EXPECT_EQ(window != nullptr, worked >= 500ms) << "after " << worked.count() << " ms of work";
        if (!window) return;
        if (!first) {
            first = window;
            QObject::connect(window, &QObject::destroyed, [this] { gone = true; });
        }
        EXPECT_EQ(window, first.data()) << "another window";
        EXPECT_FALSE(gone);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("ファイルのコピー"));
        seen.push_back({value(window, ProgressDialog::Pair), value(window, ProgressDialog::FileName),
                        value(window, ProgressDialog::Bytes),
                        window->findChild<QProgressBar*>(ProgressDialog::Bar)->value(),
                        seconds(value(window, ProgressDialog::TimeLeft))});
        if (onLook) onLook(window);
    }

    // What the looks saw, in order: the pairs in turn, the bytes never back, the time left shrinking.
    void expectProgress(const QStringList& pairs) {
        ASSERT_FALSE(seen.empty()) << "no window came up";
        QStringList pairsSeen;
        for (size_t i = 0; i < seen.size(); ++i) {
            const Look& l = seen[i];
            SCOPED_TRACE(l.pair.toStdString() + " " + l.file.toStdString() + " " + l.bytes.toStdString());
            if (pairsSeen.isEmpty() || pairsSeen.back() != l.pair) pairsSeen << l.pair;
            EXPECT_TRUE(l.file.startsWith(l.pair.left(2))) << "the file is of the pair in hand";
            EXPECT_TRUE(l.bytes.endsWith(Total));
            EXPECT_GT(l.timeLeft, 0) << "a time left in seconds";
            if (i == 0) continue;
            EXPECT_GE(l.bar, seen[i - 1].bar) << "the bar went back";
            EXPECT_LE(l.timeLeft, seen[i - 1].timeLeft) << "the time left grew";
        }
        EXPECT_EQ(pairsSeen, pairs);
        EXPECT_GT(seen.back().bar, seen.front().bar);
        EXPECT_LT(seen.back().timeLeft, seen.front().timeLeft);
    }

    testing::TempDrives drives;
    testing::ManualClock clock;
    testing::FaultyFileSystem disk;
    testing::ThrottledFileSystem files{disk, clock, Step, Rate};
    testing::ScriptedMessageBox messages;
    QtQuestions questions;
    QtWindowDialogs dialogs;
    QtRunCarrier carried{messages, questions, dialogs, 500ms, 100ms, clock};
    BeforeAsking runs{carried};
    testing::RecordingProgramEnd programEnd;
    NoVersionWindow versionWindow;
    Tool_Win form{
        Services{drives.table(), messages, programEnd, files, dialogs, versionWindow, runs, ReadBack::OntoCards}};

    std::chrono::milliseconds started{0};
    std::chrono::milliseconds asked{0};  // the time the test spent at questions
    struct Look {
        QString pair;
        QString file;
        QString bytes;
        int bar;
        int timeLeft;
    };
    std::vector<Look> seen;
    QPointer<ProgressDialog> first;
    bool gone = false;
    std::function<void(ProgressDialog*)> onLook;
};

TEST_F(RunWindow, OneWindowShowsTheWholeRunBehindItsQuestionsTheTimeAtThemLeftOut) {
    // Older A and C at the destination: the first question comes before the window, the second in
    // front of it. The user takes ten minutes over each.
    for (const char* name : {"A.MAI", "C.MAI"})
        drives.writeFile(runPath(Run_Destination, QLatin1String(name)), "older");
    int questionsSeen = 0;
    testing::ModalWatch watch([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
        ++questionsSeen;
        if (ProgressDialog* window = runWindow()) {
            EXPECT_EQ(questionsSeen, 2) << "the window came before the run had worked half a second";
            EXPECT_NE(QApplication::activeModalWidget(), window) << "the question in front";
        }
        clock.advance(10min);
        asked += 10min;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("はい(&Y)")) testing::clickAsAPerson(b);
        return questionsSeen == 2;
    });

    form.cmdCopy.click();

    EXPECT_EQ(questionsSeen, 2);
    expectProgress(
        {QStringLiteral("A.MAI ( 1 / 3 )"), QStringLiteral("B.MAI ( 2 / 3 )"), QStringLiteral("C.MAI ( 3 / 3 )")});
    EXPECT_TRUE(gone) << "the window outlived the run";
    EXPECT_EQ(runWindow(), nullptr);
    for (const char* name : {"A.MQV", "B.MQV", "C.MQV"})
        EXPECT_EQ(drives.contents(runPath(Run_Destination, QLatin1String(name))),
                  drives.contents(runPath(Run_Source, QLatin1String(name))));
    EXPECT_EQ(form.lbl_sts.caption(), QStringLiteral("終了しました。"));
}

TEST_F(RunWindow, CancelInTheSecondPairsMovieFileEndsTheRunAndTakesThePairBack) {
    int movieSteps = 0;
    onLook = [&](ProgressDialog* window) {
        if (value(window, ProgressDialog::FileName) != QStringLiteral("B.MQV") || ++movieSteps != 4) return;
        EXPECT_EQ(value(window, ProgressDialog::Pair), QStringLiteral("B.MAI ( 2 / 3 )"));
        testing::clickAsAPerson(window->findChild<QPushButton*>(ProgressDialog::CancelButton));
    };
    messages.expect(QStringLiteral("ユーザーによるキャンセルのため処理を中断します。"), QStringLiteral("Zelvorn"));

    form.cmdCopy.click();

    messages.verify();
    EXPECT_EQ(movieSteps, 4) << "B's movie file went on after the cancel";
    expectProgress({QStringLiteral("A.MAI ( 1 / 3 )"), QStringLiteral("B.MAI ( 2 / 3 )")});
    EXPECT_TRUE(gone) << "the window outlived the run";
    EXPECT_EQ(drives.contents(runPath(Run_Destination, QStringLiteral("A.MQV"))),
              drives.contents(runPath(Run_Source, QStringLiteral("A.MQV"))));
    for (const char* name : {"B.MAI", "B.MQV", "C.MAI"})
        EXPECT_FALSE(drives.exists(runPath(Run_Destination, QLatin1String(name)))) << name;
    EXPECT_EQ(drives.hiddenFiles(Run_Destination), QStringList()) << "no part of B left behind";
    EXPECT_EQ(form.lbl_sts.caption(), QStringLiteral("ファイルのコピー中です。( 2 / 3 )"));
    EXPECT_EQ(form.lbl_DrvFsize.caption(), QStringLiteral("not refreshed")) << "a cancelled run refreshes nothing";
}

TEST_F(RunWindow, ALongDeleteShowsTheWindowWithThePairCountAndCancelEndsItAfterThePairInHand) {
    testing::UserTrash trash;
    // 全てはい at the question, after a minute; then each file takes 300 ms to go.
    testing::ModalWatch watch([&](QWidget* w) {
        if (!qobject_cast<dialog_ques*>(w)) return false;
        clock.advance(1min);
        asked += 1min;
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("全てはい")) testing::clickAsAPerson(b);
        return true;
    });
    QStringList deleting;
    files.slowRemovals(300ms, [&] {
        ProgressDialog* window = runWindow();
        const auto worked = clock.now() - started - asked;
        EXPECT_EQ(window != nullptr, worked >= 500ms) << "after " << worked.count() << " ms of work";
        if (!window) return;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("ファイルの削除"));
        EXPECT_EQ(value(window, ProgressDialog::Pair), QStringLiteral("B.MAI ( 2 / 3 )"));
        EXPECT_FALSE(window->findChild<QLabel*>(ProgressDialog::Bytes)->isVisible()) << "a delete counts pairs";
        EXPECT_EQ(window->findChild<QProgressBar*>(ProgressDialog::Bar)->value(), 333);
        deleting << value(window, ProgressDialog::FileName);
        if (deleting.size() == 1)
            testing::clickAsAPerson(window->findChild<QPushButton*>(ProgressDialog::CancelButton));
    });

    form.cmd_del.click();

    EXPECT_EQ(deleting, (QStringList{QStringLiteral("B.MAI"), QStringLiteral("B.MQV")}))
        << "the window came with the second pair, and its Cancel let the pair in hand go whole";
    EXPECT_EQ(runWindow(), nullptr);
    for (const char* name : {"A.MAI", "A.MQV", "B.MAI", "B.MQV"})
        EXPECT_FALSE(drives.exists(runPath(Run_Source, QLatin1String(name)))) << name;
    EXPECT_TRUE(drives.exists(runPath(Run_Source, QStringLiteral("C.MAI"))));
    EXPECT_TRUE(drives.exists(runPath(Run_Source, QStringLiteral("C.MQV"))));
    EXPECT_EQ(form.lbl_sts.caption(), QStringLiteral("終了しました。"));
    EXPECT_NE(form.lbl_DrvFsize.caption(), QStringLiteral("not refreshed"));
}

// Three pairs deleted, each 確認 answered as a person answers it: a click on はい through the
// question's own window. Just before the second question the run's work passes half a second with
// nothing told since, so the progress window falls due as the question opens: it comes up under
// the question, never over it. A screen reader's press on its キャンセル behind the question goes
// nowhere: the question's own キャンセル is the way to stop there.
TEST_F(RunWindow, AQuestionStaysInFrontOfTheProgressWindowFallingDue) {
    testing::UserTrash trash;
    int reached = 0;
    runs.before = [&] {
        if (++reached == 2) clock.advance(600ms);
    };
    int answered = 0;
    testing::ModalWatch watch([&](QWidget*) {
        dialog_ques* question = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* q = qobject_cast<dialog_ques*>(w); q && q->isVisible() && !q->property("answered").toBool())
                question = q;
        if (!question) return false;
        if (reached >= 2) {
            // The window is due: the test waits for it as long as it may take to come.
            if (!runWindow()) return false;
            EXPECT_EQ(QApplication::activeModalWidget(), question) << "question " << reached << " is covered";
        }
        if (reached == 2) {
            EXPECT_TRUE(
                testing::pressAsAScreenReader(runWindow()->findChild<QPushButton*>(ProgressDialog::CancelButton)));
        }
        question->setProperty("answered", true);
        ++answered;
        testing::clickAsAPerson(testing::buttonOf(question, QStringLiteral("はい")));
        if (question->isVisible()) {
            ADD_FAILURE() << "the click on question " << reached << " went nowhere";
            question->reject();
        }
        return answered == 3;
    });

    form.cmd_del.click();

    EXPECT_EQ(answered, 3);
    for (const char* name : {"A.MAI", "A.MQV", "B.MAI", "B.MQV", "C.MAI", "C.MQV"})
        EXPECT_FALSE(drives.exists(runPath(Run_Source, QLatin1String(name)))) << name;
    EXPECT_EQ(form.lbl_sts.caption(), QStringLiteral("終了しました。"));
}

// A call that takes long and tells nothing, such as a slow card's first file being made: the
// window comes up meanwhile, by its own timer, while the run waits in the call.
TEST_F(RunWindow, TheWindowComesUpDuringALongCallThatTellsNothing) {
    std::mutex mutex;
    std::condition_variable shown;
    bool up = false;
    bool cameDuringTheCall = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!runWindow()) return;
        const std::lock_guard lock(mutex);
        up = true;
        shown.notify_all();
    });
    look.start(10);
    disk.beforeStepOn(testing::Step::CreateNew, workingFileName(QStringLiteral("A.MAI")), [&] {
        // Every look the run asked for so far has been taken, before the call grows long.
        QMetaObject::invokeMethod(
            &look, [] {}, Qt::BlockingQueuedConnection);
        clock.advance(1s);
        std::unique_lock lock(mutex);
        cameDuringTheCall = shown.wait_for(lock, 10s, [&] { return up; });
    });

    form.cmdCopy.click();

    EXPECT_TRUE(cameDuringTheCall);
    EXPECT_EQ(form.lbl_sts.caption(), QStringLiteral("終了しました。"));
}

}  // namespace
}  // namespace zelvorn
