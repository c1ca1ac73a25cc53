// The real main window, offscreen.

#include "app/widgets/main_window.h"
#include "movies/movie_pairs.h"
#include "platform/failure.h"
#include "tests/support/as_a_person.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/modal_watch.h"
#include "ui/fm_mkdir.h"
#include "ui/qt_run_host.h"
#include "ui/qt_window_dialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

namespace zelvorn {
namespace {

// Runs the real MainWindow on the fixture's form, with drives, messages and dialogs emulated.
class MainWindowTest : public ::testing::Test, public testing::FormFixture {
protected:
    // Built on first use, so a test can set up drives before it. The base movie folder on c: must
    // exist before the window is built, and Form_Load runs after the window is attached to the
    // form.
    MainWindow& window() {
        if (!window_) {
            drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
            window_ = std::make_unique<MainWindow>(form());
            form().Form_Load();
            window_->show();
        }
        return *window_;
    }
    // A missing child fails the test and returns null; tests that go on after a miss check the
    // pointer first.
    template <typename W = QWidget>
    W* find(const char* name) {
        W* w = window().findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, ShowsTheStartUpCaptionsWithTheMkdirCaptionOnTwoLines) {
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Zelvorn"));
    // The caption holds a line break to fit the button, while its accessible name holds none.
    EXPECT_EQ(find<QPushButton>("cmd_mkdir")->text(), QStringLiteral("新規\n作成"));
    EXPECT_EQ(find<QPushButton>("cmdCopy")->text(), QStringLiteral("コピー"));
    EXPECT_TRUE(find<QAbstractButton>("Chk_ClieDir_0")->isChecked());
    EXPECT_TRUE(find<QAbstractButton>("Chk_ClieDir_1")->isChecked());
    // Copy starts disabled until a click in the movie list.
    EXPECT_FALSE(find<QPushButton>("cmdCopy")->isEnabled());
    EXPECT_TRUE(find<QLabel>("lbl_sts")->text().isEmpty());
    QStringList menus;
    for (QAction* a : window().menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル"), QStringLiteral("設定"), QStringLiteral("ヘルプ")}));
}

// The window keeps its size: centred where the screen has room for it, else at the top-left of the
// screen's free area, never above or left of it, where its title bar and commands would be out of
// reach (a small screen at a scale factor of 2 has that little room). The test also runs on such a
// screen of its own.
TEST_F(MainWindowTest, OpensWithItsTitleBarAndCommandsOnTheScreen) {
    const QRect area = window().screen()->availableGeometry();
    const QRect frame = window().frameGeometry();
    // The real window is placed by the same openingPlace that the cases below check.
    EXPECT_EQ(frame.topLeft(), openingPlace(frame.size(), area));
    EXPECT_GE(frame.left(), area.left());
    EXPECT_GE(frame.top(), area.top());
    const struct {
        QSize window;
        QRect area;
        QPoint at;
    } cases[] = {
        {{600, 400}, {0, 0, 800, 600}, {100, 100}},     // room: centred
        {{600, 400}, {0, 30, 800, 570}, {100, 115}},    // below a panel
        {{1326, 900}, {0, 30, 960, 510}, {0, 30}},      // too large both ways: the area's top-left
        {{700, 900}, {100, 30, 1000, 510}, {250, 30}},  // too tall only: centred across
        {{1326, 400}, {0, 0, 960, 600}, {0, 100}},      // too wide only: centred down
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingPlace(c.window, c.area), c.at) << c.window.width() << "x" << c.window.height();
}

TEST_F(MainWindowTest, OnlyTheSourceBaseDirectoryButtonHasAToolTip) {
    EXPECT_EQ(find("Chk_ClieDir_0")->toolTip(), QStringLiteral("CLIEの基本ディレクトリを指定します"));
    EXPECT_TRUE(find("Chk_ClieDir_1")->toolTip().isEmpty());
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName) {
    // Every named control on the form, all of which a screen reader must be able to name.
    for (const char* name : {"lbl_src",   "lbl_dist",      "Drive_Lb_0",    "Drive_Lb_1", "Dir_Lb_0", "Dir_Lb_1",
                             "File_Lb_1", "Chk_ClieDir_0", "Chk_ClieDir_1", "cmdCopy",    "cmd_mov",  "cmd_del",
                             "cmdInfo",   "cmd_mkdir",     "cmd_Close",     "ListView1",  "Label4",   "lbl_Selectsize",
                             "Label3",    "lbl_DrvFsize",  "chk_mqv",       "chk_Select", "lbl_sts",  "lb_arrow"}) {
        if (QWidget* w = find(name)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
        }
    }
    EXPECT_EQ(find("cmd_mkdir")->accessibleName(), QStringLiteral("新規作成"));
    // A caption set as a value must change the description only, never the name.
    form().lbl_Selectsize.setCaption(QStringLiteral("01 KByte"));
    EXPECT_EQ(find("lbl_Selectsize")->accessibleName(), QStringLiteral("選択したファイルの合計"))
        << "a value does not rename its label";
    EXPECT_EQ(find("Drive_Lb_1")->accessibleName(), QStringLiteral("転送先 ドライブ"));
    EXPECT_EQ(find("Chk_ClieDir_0")->accessibleDescription(), QStringLiteral("転送元 ClieDir"))
        << "two buttons of one name are told apart by their sides";
    EXPECT_EQ(find("Chk_ClieDir_1")->accessibleDescription(), QStringLiteral("転送先 ClieDir"));
}

// Each value label starts with no description, and then its description follows the caption it was
// just given.
TEST_F(MainWindowTest, ScreenReadersHearTheValuesAndTellTheDriveListsApart) {
    const struct {
        const char* widget;
        Label* control;
    } values[] = {{"lbl_sts", &form().lbl_sts},
                  {"lbl_Selectsize", &form().lbl_Selectsize},
                  {"lbl_DrvFsize", &form().lbl_DrvFsize}};
    for (const auto& v : values) {
        QWidget* w = find(v.widget);
        if (!w) continue;
        EXPECT_TRUE(w->accessibleDescription().isEmpty()) << v.widget;
        v.control->setCaption(QStringLiteral("終了しました。"));
        EXPECT_EQ(w->accessibleDescription(), QStringLiteral("終了しました。")) << v.widget;
    }
    EXPECT_EQ(find("Drive_Lb_0")->accessibleDescription(), QStringLiteral("転送元 ドライブ"));
    EXPECT_EQ(find("Drive_Lb_1")->accessibleDescription(), QStringLiteral("転送先 ドライブ"));
}

TEST_F(MainWindowTest, IsFixedInSize) {
    const QSize size = window().size();
    // Equal minimum and maximum sizes leave no room to resize.
    EXPECT_EQ(window().minimumSize(), size);
    EXPECT_EQ(window().maximumSize(), size);
    // The client area matches the form's own constants, whatever the frame adds.
    EXPECT_EQ(window().centralWidget()->size(), QSize(MainWindow::Client_Width, MainWindow::Client_Height));
}

TEST_F(MainWindowTest, CloseEndsTheProgramAndTheToggleButtonFollowsItsValue) {
    QTest::mouseClick(find<QPushButton>("cmd_Close"), Qt::LeftButton);
    // programEnd counts requests to end, so the test process keeps running.
    EXPECT_EQ(programEnd.ended, 1);
    auto* toggle = find<QAbstractButton>("Chk_ClieDir_0");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(form().Chk_ClieDir[0].value(), 0);
    EXPECT_FALSE(toggle->isChecked());
    // Turning ClieDir off leaves the folder where it was; only turning it on would move it.
    EXPECT_EQ(form().Dir_Lb[0].path(), QStringLiteral("c:") + Base_Movie_Dir) << "turning it off stays put";
}

TEST_F(MainWindowTest, TheDirectoryListOpensAFolderByDoubleClickOrEnter) {
    drives.makeDir(QStringLiteral("c:\\A\\B"));
    window();
    form().Dir_Lb[0].setPath(QStringLiteral("c:\\"));
    auto* dirs = find<QListWidget>("Dir_Lb_0");
    QStringList shown;
    for (int i = 0; i < dirs->count(); ++i) shown << dirs->item(i)->text().trimmed();
    // The root comes first, then its subfolders; PALM is there because window() made the base
    // movie folder on c:.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("c:\\"), QStringLiteral("A"), QStringLiteral("PALM")}));

    const QRect a = dirs->visualItemRect(dirs->item(1));
    // A press, a release, then the double-click event, as the window system sends them.
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, a.center());
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, a.center(), dirs->viewport()->mapToGlobal(a.center()),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dirs->viewport(), &doubleClick);
    EXPECT_EQ(form().Dir_Lb[0].path(), QStringLiteral("c:\\A"));
    // Side_Dir keeps the folder without its drive letter.
    EXPECT_EQ(form().Side_Dir[0], QStringLiteral("\\A"));

    dirs->setFocus();
    dirs->setCurrentRow(2);  // c:\, A, then the subfolder B
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(form().Dir_Lb[0].path(), QStringLiteral("c:\\A\\B"));
    // Row 0 is the root, so Return on it goes back up.
    dirs->setCurrentRow(0);
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(form().Dir_Lb[0].path(), QStringLiteral("c:\\"));
}

TEST_F(MainWindowTest, ChoosingADriveInTheDriveListChangesTheSide) {
    drives.makeDir(QStringLiteral("e:") + Base_Movie_Dir);
    auto* combo = find<QComboBox>("Drive_Lb_1");
    // Drives c: and e:, the latter only because this test made a folder on it.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_TRUE(combo->itemText(1).startsWith(QStringLiteral("e: [")));
    combo->setFocus();
    // A key press, unlike a wheel turn, changes the drive and runs the change.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form().Side_Drive[1], QStringLiteral("e:"));
    EXPECT_EQ(form().Dir_Lb[1].path(), QStringLiteral("e:") + Base_Movie_Dir);
    // Changing the drive also refreshes the free-space label.
    EXPECT_TRUE(find<QLabel>("lbl_DrvFsize")->text().endsWith(QStringLiteral(" KByte")));
}

TEST_F(MainWindowTest, AFailureInAViewIsReportedUnderItsControlsHandlerName) {
    // Cause::InvalidCall shows as error number 5 in the box.
    const auto fails = [] { throw Failure(Cause::InvalidCall, QStringLiteral("D")); };
    const auto report = [](const char* name) {
        return QStringLiteral("ｴﾗｰ番号 5 ") + QLatin1String(name) + QStringLiteral(" でｴﾗｰが発生しました。\rD");
    };
    window();
    form().cmdInfo.onClick = fails;
    form().chk_Select.onChange = fails;
    form().mu_version.onClick = fails;
    form().ListView1.onClick = fails;

    messages.expect(report("cmdInfo_Click()"), Error);
    QTest::mouseClick(find<QPushButton>("cmdInfo"), Qt::LeftButton);
    messages.expect(report("chk_Select_Click()"), Error);
    QTest::mouseClick(find<QAbstractButton>("chk_Select"), Qt::LeftButton);
    messages.expect(report("mu_version_Click()"), Error);
    // The third menu is ヘルプ, and its first entry is mu_version.
    window().menuBar()->actions().at(2)->menu()->actions().at(0)->trigger();
    messages.expect(report("ListView1_Click()"), Error);
    auto* list = find<QTreeView>("ListView1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    messages.verify();
}

// A click that comes while a copy runs was aimed at the window as it was: it starts nothing, then
// or later. The copy's work goes on a thread of its own, as in the program.
TEST_F(MainWindowTest, TwoQuickClicksOnACommandStartOneRun) {
    // Runs go through a carrier that does the work on a thread of its own, showing messages,
    // questions and dialogs on the window's thread.
    QtRunCarrier carried{messages, questions, dialogs};
    runs = &carried;
    const QByteArray index = testing::indexFile(0x120, 0x124, 0x11F, "A");
    drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), index);
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), 3000);
    drives.makeDir(QStringLiteral("e:") + Base_Movie_Dir);
    drives.makeDir(QStringLiteral("e:") + Movie_Data_Dir);
    window();
    form().Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    form().Drive_Lb[1].setDrive(QStringLiteral("e:"));
    form().ListView1.setSelected(0, true);
    form().ListView1.click();
    auto* button = find<QPushButton>("cmdCopy");
    const QPoint at = button->rect().center();
    for (int i = 0; i < 2; ++i) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            // Both clicks are posted before any is handled, so the second waits in the queue while
            // the first starts the run.
            QCoreApplication::postEvent(
                button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier));
        }
    }
    // Two passes: one delivers the clicks, the other what the run posted back.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // One "end" is told, so exactly one run took place.
    EXPECT_EQ(runProgress.told.filter(QStringLiteral("end")).size(), 1);
    EXPECT_EQ(drives.contents(QStringLiteral("e:") + Movie_Data_Dir + QStringLiteral("\\A.MQV")).size(), 3000);
    int later = 0;
    // Re-enabled by hand with a counting handler, so the click is seen to reach the button once
    // the run is over.
    form().cmdCopy.setEnabled(true);
    form().cmdCopy.onClick = [&later] { ++later; };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(later, 1) << "a click after the run is a click";
}

// While 新規作成's dialog waits for a name, a screen reader's press on a command behind it lands,
// past the modal dialog, and is refused: 更新 re-reads nothing under the open dialog. Once the
// dialog is closed the same press is taken.
TEST_F(MainWindowTest, AScreenReadersPressWhileTheNewFolderDialogIsOpenIsRefused) {
    QtWindowDialogs realDialogs;
    windowDialogs = &realDialogs;
    window();
    int reread = 0;
    // A change of the source drive list is the sign that 更新 re-read the drives.
    QObject::connect(&form().Drive_Lb[0], &Control::changed, [&reread] { ++reread; });
    auto* refresh = find<QPushButton>("cmdInfo");
    bool dialogSeen = false;
    // The watch is called for each modal widget that opens; it handles only the new-folder dialog,
    // then cancels it from inside the dialog's own loop.
    testing::ModalWatch watch([&](QWidget* w) {
        auto* dialog = qobject_cast<fm_mkDir*>(w);
        if (!dialog) return false;
        dialogSeen = true;
        // The press itself is delivered and reported, but it must do nothing while the dialog is
        // open.
        EXPECT_TRUE(testing::pressAsAScreenReader(refresh));
        EXPECT_EQ(reread, 0) << "更新 ran behind the dialog";
        testing::clickAsAPerson(dialog->findChild<QPushButton*>(QStringLiteral("cmd_cancel")));
        return true;
    });

    testing::clickAsAPerson(find<QPushButton>("cmd_mkdir"));

    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(reread, 0);
    EXPECT_TRUE(testing::pressAsAScreenReader(refresh));
    EXPECT_GT(reread, 0) << "a press with no dialog open is taken";
}

TEST_F(MainWindowTest, TheWheelOverADriveListTheUserIsNotInChangesNothing) {
    auto* combo = find<QComboBox>("Drive_Lb_0");
    find<QPushButton>("cmd_Close")->setFocus();
    const QPoint at = combo->rect().center();
    // One notch down (−120) over a list without focus.
    QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(form().Side_Drive[0], QStringLiteral("c:"));
    EXPECT_EQ(combo->currentIndex(), 0);
}

// A card mounted or pulled while the window is open: both drive lists show the new set and stay
// on their drives, the destination's on a card that went; no handler runs and no box appears.
TEST_F(MainWindowTest, TheDriveListsShowDrivesThatComeAndGoAndStayOnTheirDrives) {
    MountWatch mounts;
    window();
    // Mount changes reach the form only after followMounts.
    form().followMounts(mounts);
    // Turned off, ClieDir does not move the destination side, so it can sit at e:'s root.
    form().Chk_ClieDir[1].setValue(0);
    form().Drive_Lb[1].setDrive(QStringLiteral("e:"));
    const QString c = form().Drive_Lb[0].drive(), e = form().Drive_Lb[1].drive();
    int handlers = 0;
    for (int side : {0, 1}) form().Drive_Lb[side].onChange = [&handlers] { ++handlers; };
    drives.makeDir(QStringLiteral("c:\\F"));
    // The new table holds c: and a new f: but no e:, as if the card had been pulled and another
    // mounted.
    drives.table() = DriveTable({*drives.table().find(QLatin1Char('c')),
                                 {QLatin1Char('f'), drives.hostPath(QStringLiteral("c:\\F")), QStringLiteral("F")}});

    emit mounts.changed();
    const auto shown = [this](const char* name) {
        QStringList items;
        auto* combo = find<QComboBox>(name);
        for (int i = 0; combo && i < combo->count(); ++i) items << combo->itemText(i);
        return std::pair(items, combo ? combo->currentText() : QString());
    };
    EXPECT_EQ(shown("Drive_Lb_0"), std::pair(QStringList{c, "f: [F]"}, c));
    // The destination list still shows e:, the drive it is on, though it is gone from the table.
    EXPECT_EQ(shown("Drive_Lb_1"), std::pair(QStringList{c, e, "f: [F]"}, e));
    // Rebuilding the lists must not look like a choice by the user.
    EXPECT_EQ(handlers, 0);
}

// Tab walks the window as it reads, from the source side's drive list round to 閉じる and back;
// the command buttons, enabled here, take their turn beside the source side.
TEST_F(MainWindowTest, TabFollowsTheScreenFromTheSourceSideToClose) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (Button* b : {&form().cmdCopy, &form().cmd_mov, &form().cmd_del}) b->setEnabled(true);
    QWidget* first = find("Drive_Lb_0");
    EXPECT_EQ(QApplication::focusWidget(), first) << "the window opens on the first control";
    first->setFocus();
    QStringList names, objects;
    QWidget* at = first;
    do {
        names << at->accessibleName();
        objects << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    } while (at && at != first && names.size() < 30);
    EXPECT_EQ(names, (QStringList{"転送元 ドライブ", "転送元 フォルダー", "ClieDir", "コピー", "移動", "削除", "更新",
                                  "転送先 ドライブ", "転送先 フォルダー", "転送先 ファイル", "ClieDir", "新規作成",
                                  "MQV無しガード", "ムービー一覧", "初期選択誤操作防止用", "閉じる"}));
    EXPECT_EQ(objects, (QStringList{"Drive_Lb_0", "Dir_Lb_0", "Chk_ClieDir_0", "cmdCopy", "cmd_mov", "cmd_del",
                                    "cmdInfo", "Drive_Lb_1", "Dir_Lb_1", "File_Lb_1", "Chk_ClieDir_1", "cmd_mkdir",
                                    "chk_mqv", "ListView1", "chk_Select", "cmd_Close"}));
    EXPECT_EQ(at, first) << "after 閉じる the walk starts again";
}

class MovieListWidget : public MainWindowTest {
protected:
    // Three pairs, each a 1024-byte index file with no marker and a 1024-byte movie, listed from
    // c:\M with the focus in the view.
    QTreeView* listWithPairs() {
        for (const char* name : {"A.MAI", "B.MAI", "C.MAI"}) {
            drives.writeFile(QStringLiteral("c:\\M\\") + QLatin1String(name),
                             testing::indexFile(0x20, 0x30, -1, {}, 1024));
            drives.writeSized(QStringLiteral("c:\\M\\") + Mqv_Name_Func(QLatin1String(name)), 1024);
        }
        window();
        form().Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
        auto* view = find<QTreeView>("ListView1");
        view->setFocus();
        return view;
    }
    // True only when copy, move and delete are all enabled.
    bool commandsEnabled() {
        return find("cmdCopy")->isEnabled() && find("cmd_mov")->isEnabled() && find("cmd_del")->isEnabled();
    }
};

TEST_F(MovieListWidget, AMouseClickOnARowTotalsTheSelectionAndEnablesTheCommands) {
    QTreeView* view = listWithPairs();
    ASSERT_EQ(form().ListView1.count(), 3);
    EXPECT_FALSE(commandsEnabled());
    const QRect second = view->visualRect(form().ListView1.index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form().ListView1.selectedRows(), std::vector<int>{1});
    EXPECT_TRUE(commandsEnabled());
    // One pair is 1024 + 1024 bytes, which shows as two KBytes, with two digits.
    EXPECT_EQ(find<QLabel>("lbl_Selectsize")->text(), QStringLiteral("02 KByte"));
}

TEST_F(MovieListWidget, AMouseClickIntoEmptySpaceCountsAsAClickToo) {
    QTreeView* view = listWithPairs();
    // Just above the bottom edge of the viewport, below the three rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 5));
    EXPECT_TRUE(form().ListView1.selectedRows().empty());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(find<QLabel>("lbl_Selectsize")->text(), QStringLiteral("00 KByte"));
}

TEST_F(MovieListWidget, ThirtyRowsNeedNoHorizontalScrollBarAndTheColumnsKeepTheirOrder) {
    const QByteArray longName(60, 'W');
    for (int i = 0; i < 30; ++i) {
        const QString base = QStringLiteral("c:\\M\\P%1").arg(i, 4, 10, QLatin1Char('0'));
        // F − E − 1 = 61 − 1 = 60, the full length of longName; each movie is 1 GiB.
        drives.writeFile(base + QStringLiteral(".MAI"), testing::indexFile(0x120, 0x120 + 61, 0x11F, longName));
        drives.writeSized(base + QStringLiteral(".MQV"), int64_t{1} << 30);
    }
    window();
    form().Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    auto* view = find<QTreeView>("ListView1");
    // Lays out now what the view would lay out on its next turn, scroll bars included.
    view->doItemsLayout();
    QCoreApplication::processEvents();
    ASSERT_EQ(form().ListView1.count(), 30);
    // 9860/15 in integer arithmetic is 657 pixels.
    EXPECT_EQ(view->width(), 9860 / 15);
    EXPECT_LE(view->geometry().right(), view->parentWidget()->width() - 1) << "inside the client area";
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->header()->sectionsMovable());
}

TEST_F(MovieListWidget, SelectingWithTheKeyboardLeavesCommandsAndTotalAlone) {
    QTreeView* view = listWithPairs();
    // The first key moves to a row, and Shift+Down extends the selection.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_FALSE(form().ListView1.selectedRows().empty());
    // Only a mouse click recounts the total and enables the commands; keys leave them as they
    // were.
    EXPECT_FALSE(commandsEnabled());
    EXPECT_TRUE(find<QLabel>("lbl_Selectsize")->text().isEmpty());
}

}  // namespace
}  // namespace zelvorn
