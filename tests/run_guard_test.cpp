// While a run works, nothing of the main window acts however it is pressed: a click, a key, a
// screen reader's press, a widget's own signal. The run goes on a thread of its own as in the
// program, on a clock the test holds; the test acts on the window from inside the run, on the
// user-interface thread, while the run waits.

#include "app/widgets/main_window.h"
#include "movies/movie_pairs.h"
#include "tests/support/as_a_person.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/manual_clock.h"
#include "transfer/staged_file.h"
#include "ui/qt_run_host.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>

namespace zelvorn {
namespace {

using namespace std::chrono_literals;

const QString CardIndex = QStringLiteral("e:") + Base_Movie_Dir;
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir;

// Counts the events of one type that reach a widget itself.
class Arrivals final : public QObject {
public:
    Arrivals(QWidget* widget, std::initializer_list<QEvent::Type> types) : types_(types) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (std::find(types_.begin(), types_.end(), event->type()) != types_.end()) ++count;
        return false;
    }
    int count = 0;

private:
    std::vector<QEvent::Type> types_;
};

// Pairs A, B and C in c:\M, all selected, to be copied onto the card e: through the real main
// window, its runs carried as in the program. Their source names run the other way round, so a
// sort by that column would show in the list.
class RunGuard : public ::testing::Test, public testing::FormFixture {
protected:
    void SetUp() override {
        runs = &carried;
        clock = &heldClock;
        drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        drives.makeDir(CardIndex);
        drives.makeDir(CardMovie);
        for (const auto& [name, sourceName] : {std::pair("A", "3"), std::pair("B", "2"), std::pair("C", "1")}) {
            const QString base = QStringLiteral("c:\\M\\") + QLatin1String(name);
            drives.writeFile(base + QStringLiteral(".MAI"), testing::indexFile(0x120, 0x124, 0x11F, sourceName));
            drives.writeSized(base + QStringLiteral(".MQV"), 3000);
        }
        window = std::make_unique<MainWindow>(form());
        form().Form_Load();
        window->show();
        form().Drive_Lb[1].setDrive(QStringLiteral("e:"));
        form().Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
        for (int row = 0; row < form().List_Count; ++row) form().ListView1.setSelected(row, true);
        form().ListView1.click();
    }

    template <typename W = QWidget>
    W* find(const char* name) {
        W* w = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The movie list's file names, top to bottom, as the view shows them.
    QStringList rowsShown() {
        QStringList rows;
        const QAbstractItemModel* model = find<QTreeView>("ListView1")->model();
        for (int row = 0; row < model->rowCount(); ++row) rows << model->index(row, 0).data().toString();
        return rows;
    }

    // Runs act on the user-interface thread while the run waits before B's movie file is made.
    void whileTheRunWorks(std::function<void()> act) {
        fileSystem.beforeStepOn(testing::Step::CreateNew, workingFileName(QStringLiteral("B.MQV")),
                                [this, act = std::move(act)] {
                                    QMetaObject::invokeMethod(window.get(), act, Qt::BlockingQueuedConnection);
                                });
    }

    void expectThreePairsOnTheCardFromOneRun() {
        EXPECT_EQ(runProgress.told.filter(QStringLiteral("begin")).size(), 1);
        for (const char* name : {"A", "B", "C"}) {
            EXPECT_TRUE(drives.exists(CardIndex + QLatin1Char('\\') + QLatin1String(name) + QStringLiteral(".MAI")))
                << name;
            EXPECT_EQ(drives.contents(CardMovie + QLatin1Char('\\') + QLatin1String(name) + QStringLiteral(".MQV")),
                      QByteArray(3000, '\0'))
                << name;
        }
        EXPECT_EQ(form().lbl_sts.caption(), QStringLiteral("終了しました。"));
    }

    testing::ManualClock heldClock;
    QtRunCarrier carried{messages, questions, dialogs};
    std::unique_ptr<MainWindow> window;
};

// A screen reader presses every command and toggle, and the lists fire their own signals, while a
// copy works: no second run starts, 更新 re-reads nothing, no side moves, no dialog opens; only
// 閉じる and 終了 are taken. The run is short on its clock, so the commands stay offered
// throughout: no flicker.
TEST_F(RunGuard, PressesAndSignalsDuringARunActOnNothing) {
    int withdrawn = 0;
    QObject::connect(&form().actions, &UserActions::offeredChanged, [&withdrawn] { ++withdrawn; });
    int listsChanged = 0;
    for (int side : {0, 1})
        QObject::connect(&form().Drive_Lb[side], &Control::changed, [&listsChanged] { ++listsChanged; });
    const QString source = form().Dir_Lb[0].path(), destination = form().Drive_Lb[1].drive();
    const auto toggles = [this] {
        return std::tuple(form().Chk_ClieDir[0].value(), form().Chk_ClieDir[1].value(), form().chk_mqv.value(),
                          form().chk_Select.value());
    };
    const auto togglesBefore = toggles();
    whileTheRunWorks([&] {
        for (const char* name : {"cmdCopy", "cmd_mov", "cmd_del", "cmdInfo", "cmd_mkdir", "Chk_ClieDir_0",
                                 "Chk_ClieDir_1", "chk_mqv", "chk_Select"}) {
            SCOPED_TRACE(name);
            auto* button = find<QAbstractButton>(name);
            ASSERT_TRUE(button->isEnabled()) << "offered, so the press reaches the window";
            EXPECT_TRUE(testing::pressAsAScreenReader(button));
        }
        // A person's choice moves the drive list to another drive before the list says so.
        auto* drivesShown = find<QComboBox>("Drive_Lb_1");
        const int other = drivesShown->currentIndex() == 0 ? 1 : 0;
        drivesShown->setCurrentIndex(other);
        ASSERT_NE(drivesShown->currentText(), destination);
        emit drivesShown->activated(other);
        EXPECT_EQ(drivesShown->currentText(), destination) << "the list shows the side's drive again";
        auto* folders = find<QListWidget>("Dir_Lb_0");
        emit folders->itemActivated(folders->item(0));
        // The source names sort the other way round: a click taken would reverse the rows.
        emit find<QTreeView>("ListView1")->header()->sectionClicked(1);
        EXPECT_EQ(rowsShown(), (QStringList{"A.MAI", "B.MAI", "C.MAI"})) << "the header click sorted the list";
        window->menuBar()->actions().at(2)->menu()->actions().at(0)->trigger();

        // Ending the program is the one action taken: the run then stops as the program ends.
        EXPECT_TRUE(testing::pressAsAScreenReader(find<QPushButton>("cmd_Close")));
        window->menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
        EXPECT_EQ(programEnd.ended, 2);

        EXPECT_EQ(listsChanged, 0) << "更新 re-read the drives under the run";
        EXPECT_EQ(form().Dir_Lb[0].path(), source);
        EXPECT_EQ(form().Side_Drive[1], QStringLiteral("e:"));
        EXPECT_EQ(toggles(), togglesBefore);
        EXPECT_EQ(versionWindow.shown, 0);
    });

    testing::clickAsAPerson(find<QPushButton>("cmdCopy"));

    expectThreePairsOnTheCardFromOneRun();
    EXPECT_EQ(withdrawn, 0) << "a short run made the commands flicker";
}

// Keys during a run reach no control: a second Space or Enter on コピー starts nothing, and Tab
// moves nothing.
TEST_F(RunGuard, KeysDuringARunReachNoControl) {
    auto* copy = find<QPushButton>("cmdCopy");
    Arrivals keys(copy, {QEvent::KeyPress, QEvent::KeyRelease});
    whileTheRunWorks([&] {
        ASSERT_EQ(window->focusWidget(), copy);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}) testing::keyAsAPerson(copy, key);
        EXPECT_EQ(window->focusWidget(), copy);
    });

    testing::clickAsAPerson(copy);

    EXPECT_EQ(keys.count, 0);
    expectThreePairsOnTheCardFromOneRun();
}

// Once a run has worked half a second the commands are withdrawn, so a screen reader hears them
// unavailable; 閉じる stays, as ending the program does. After the run they come back, and the
// focus is where it was, not on 閉じる where a key would end the program.
TEST_F(RunGuard, ALongRunWithdrawsTheCommandsUntilItEnds) {
    auto* copy = find<QPushButton>("cmdCopy");
    const char* const commands[] = {"cmdCopy",       "cmd_mov",    "cmd_del",  "cmdInfo",  "cmd_mkdir",
                                    "Chk_ClieDir_1", "Drive_Lb_0", "Dir_Lb_0", "ListView1"};
    whileTheRunWorks([&] {
        heldClock.advance(600ms);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !copy->isEnabled(); }, 10'000));
        for (const char* name : commands) {
            QWidget* widget = find(name);
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(widget)->state().disabled) << name;
        }
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(find("cmd_Close"))->state().disabled);
    });

    testing::clickAsAPerson(copy);

    expectThreePairsOnTheCardFromOneRun();
    const std::pair<const char*, const Control*> offered[] = {
        {"cmdCopy", &form().cmdCopy},        {"cmd_mov", &form().cmd_mov},
        {"cmd_del", &form().cmd_del},        {"cmdInfo", &form().cmdInfo},
        {"cmd_mkdir", &form().cmd_mkdir},    {"Chk_ClieDir_1", &form().Chk_ClieDir[1]},
        {"Drive_Lb_0", &form().Drive_Lb[0]}, {"Dir_Lb_0", &form().Dir_Lb[0]}};
    for (const auto& [name, control] : offered) EXPECT_EQ(find(name)->isEnabled(), control->enabled()) << name;
    EXPECT_TRUE(find("ListView1")->isEnabled());
    // The refreshed list takes コピー, 移動 and 削除 away until it is clicked, as after any run: the
    // focus moves on from them to 更新.
    EXPECT_EQ(window->focusWidget(), find("cmdInfo"));
}

}  // namespace
}  // namespace zelvorn
