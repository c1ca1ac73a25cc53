// The new-directory dialog, the version window, and the end of the program with the version window
// open, offscreen.

#include "app/widgets/main_window.h"
#include "movies/movie_pairs.h"
#include "tests/support/as_a_person.h"
#include "tests/support/form_fixture.h"
#include "tests/support/modal_watch.h"
#include "tests/support/print_qstring.h"
#include "texts/app_info.h"
#include "ui/fm_mkdir.h"
#include "ui/qt_message_box.h"
#include "ui/qt_version_window.h"
#include "ui/qt_window_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zelvorn {
namespace {

using testing::ModalWatch;

// Stands in for the web opener: each address the version window asks to open is appended to opened
// and reported as opened, so tests can count and compare the requests without anything being
// launched.
class RecordingWebOpener final : public WebOpener {
public:
    bool open(const QString& address) override {
        opened << address;
        return true;
    }
    QStringList opened;
};

// Looks a widget up among the descendants of parent by object name. A miss is recorded as a
// non-fatal failure naming the widget, and null is returned, so callers wrap uses in an if and the
// test goes on checking the rest.
template <typename W = QWidget>
W* child(const QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types text as key presses, Japanese too (QTest::keyClicks takes Latin-1 only).
void type(QWidget* widget, const QString& text) {
    // Each character goes out as one key click with Key_unknown and the character as the event
    // text. A line edit inserts by text, so this reaches characters outside Latin-1 too.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// One control's expected object name and geometry in twips, as the layout tables below give it.
struct Placed {
    const char* name;
    int left, top, width, height;  // twips
};

void expectPlaced(const QWidget* window, std::initializer_list<Placed> controls) {
    for (const Placed& p : controls) {
        if (const QWidget* w = child(window, p.name)) {
            // Twips become pixels at 15 per pixel with integer division, so fractions drop.
            // Example: a width of 2535 twips must be 169 pixels, and a left of 90 must be 6.
            EXPECT_EQ(w->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15)) << p.name;
        }
    }
}

// A fixed dialog here means it has no parent widget and its size equals both its minimum and
// maximum size. Its window type bits must be Dialog. It must have a close button but no minimize
// or maximize button.
void expectFixedDialogWithoutOwner(const QWidget* window, QSize client) {
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    // WindowType_Mask keeps only the window-type bits, so hint flags set alongside Dialog don't
    // make this fail.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// fm_mkDir

const QString MkDirTitle = QStringLiteral("ディレクトリの作成");
const QString MkDirPrompt = QStringLiteral("ディレクトリ名を入力して下さい。");

// The stale name put in param before construction proves that building the dialog clears the
// caller's name, not only the box.
TEST(fm_mkDir, LoadsEmptyWithTheFocusInTheBoxAndNoButtonThatEnterOrEscPresses) {
    ParamFile param;
    param.mkdir_name = QStringLiteral("left from before");
    fm_mkDir dialog(param);
    EXPECT_TRUE(param.mkdir_name.isEmpty()) << "loading empties the name";
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), MkDirTitle);
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    expectFixedDialogWithoutOwner(&dialog, {fm_mkDir::Client_Width, fm_mkDir::Client_Height});
    // 2745 by 1395 twips is 183 by 93 pixels, which must agree with the class's own client
    // constants checked above.
    EXPECT_EQ(dialog.size(), QSize(2745 / 15, 1395 / 15));
    expectPlaced(&dialog, {{"Label1", 120, 120, 2535, 255},
                           {"txt_mkdir", 180, 420, 2415, 315},
                           {"cmd_Set", 360, 960, 1095, 375},
                           {"cmd_cancel", 1500, 960, 1095, 375}});

    if (auto* label = child<QLabel>(&dialog, "Label1")) {
        // The prompt must fit in the label's width at the label's own font.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "the prompt is cut off";
    }
    auto* box = child<QLineEdit>(&dialog, "txt_mkdir");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty());
    // The text box must hold the focus as soon as the dialog is shown, so typing goes straight
    // into it.
    EXPECT_EQ(dialog.focusWidget(), box);
    const std::pair<const char*, QString> captions[] = {
        {"fm_mkDir", MkDirTitle},
        {"Label1", MkDirPrompt},
        {"txt_mkdir", MkDirPrompt},  // the box is named by the label above it
        {"cmd_Set", QStringLiteral("設定")},
        {"cmd_cancel", QStringLiteral("キャンセル")},
    };
    for (const auto& [name, caption] : captions) {
        // No child is named fm_mkDir, so that row stands for the dialog itself; all other rows are
        // looked up as children.
        const QWidget* w = name == QLatin1String("fm_mkDir") ? &dialog : child(&dialog, name);
        if (!w) continue;
        EXPECT_EQ(w->accessibleName(), caption) << name;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_EQ(label->text(), caption);
        }
        if (auto* button = qobject_cast<const QPushButton*>(w)) {
            EXPECT_EQ(button->text(), caption);
            EXPECT_FALSE(button->isDefault()) << name;
            // In a QDialog, a button with autoDefault becomes the default while it has the focus,
            // and Enter would then press it. Both flags must be off so Enter presses nothing.
            EXPECT_FALSE(button->autoDefault()) << name << ": Enter would press it once it has the focus";
        }
    }

    // Tab goes from the box to 設定 to キャンセル.
    QStringList order;
    // The focus chain is circular. The walk starts at the box and stops when it comes back to it,
    // collecting only widgets that take Tab focus. Labels are skipped, leaving box, 設定, キャンセル in
    // that order.
    QWidget* w = box;
    do {
        if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != box);
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("txt_mkdir"), QStringLiteral("cmd_Set"), QStringLiteral("cmd_cancel")}));
}

TEST(fm_mkDir, GivesTheNameExactlyAsTypedOnSetAndNothingOnCancelOrClosingAndEnterPressesNothing) {
    using Act = std::function<void(QDialog*)>;
    // Builds an action that clicks the named button the way a person would, if the button exists.
    const auto press = [](const char* name) {
        return [name](QDialog* d) {
            if (auto* b = child<QPushButton>(d, name)) testing::clickAsAPerson(b);
        };
    };
    // Enter in the box and on each button leaves the dialog open; the watch then closes it.
    const Act enterEverywhere = [](QDialog* d) {
        // Three widgets times Return and keypad Enter make six key presses. Keypad Enter carries
        // KeypadModifier, as a real keypad press would.
        for (const char* name : {"txt_mkdir", "cmd_Set", "cmd_cancel"})
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QWidget* w = child(d, name);
                if (!w) continue;
                w->setFocus();
                testing::keyAsAPerson(w, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
    };
    // Each case names the way the dialog is left, what is typed first, and the action. It also
    // gives the name the caller must get back and whether the dialog must still be open
    // afterwards.
    const struct {
        const char* how;
        QString typed;
        Act act;
        QString name;
        bool staysOpen;
    } cases[] = {
        {"設定", QStringLiteral("  新しい フォルダ 1 "), press("cmd_Set"), QStringLiteral("  新しい フォルダ 1 "),
         false},
        {"設定 with nothing typed", QString(), press("cmd_Set"), QString(), false},
        {"キャンセル", QStringLiteral("MQV"), press("cmd_cancel"), QString(), false},
        {"the close button", QStringLiteral("MQV"), [](QDialog* d) { testing::closeAsAPerson(d); }, QString(), false},
        {"Esc", QStringLiteral("MQV"), [](QDialog* d) { testing::keyAsAPerson(d, Qt::Key_Escape); }, QString(), false},
        {"Enter", QStringLiteral("MQV"), enterEverywhere, QString(), true},
    };
    // One block across the openings, as the window keeps it: each opening starts from an empty box
    // whatever the one before left there.
    ParamFile param;
    // param is shared by every case. The second case, where nothing is typed, therefore fails if
    // the first case's name leaks into the next opening.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QPointer<QDialog> acted;
        bool stayedOpen = false;
        // If the watch hands back the same dialog it already acted on, the action left it open.
        // The callback records that and closes the dialog so the modal call can return. Otherwise
        // it checks the fresh dialog, types, acts, and returns false.
        ModalWatch watch([&](QWidget* w) {
            auto* dialog = qobject_cast<fm_mkDir*>(w);
            if (!dialog) return false;
            if (dialog == acted) {
                stayedOpen = true;
                dialog->close();
                return true;
            }
            // A QPointer goes null if the dialog is deleted, so a later dialog at the same address
            // can't be mistaken for this one.
            acted = dialog;
            EXPECT_EQ(dialog->windowTitle(), MkDirTitle);
            if (auto* label = child<QLabel>(dialog, "Label1")) {
                EXPECT_EQ(label->text(), MkDirPrompt);
            }
            if (auto* box = child<QLineEdit>(dialog, "txt_mkdir")) {
                EXPECT_TRUE(box->text().isEmpty());
            }
            // Typed where the focus is: the box has it.
            type(dialog->focusWidget(), c.typed);
            if (auto* box = child<QLineEdit>(dialog, "txt_mkdir")) {
                EXPECT_EQ(box->text(), c.typed);
            }
            c.act(dialog);
            return false;
        });
        // Runs the dialog modally; it returns only once the watch's actions have closed it.
        QtWindowDialogs().fm_mkDir(param);
        // The leading, inner and trailing spaces of the first case must all survive: the name is
        // not trimmed.
        EXPECT_EQ(param.mkdir_name, c.name);
        EXPECT_EQ(stayedOpen, c.staysOpen);
    }
}

// fm_version

const QString VersionTitle = App::Title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報");

// Snapshot of what the window shows: its title, then name=text for every label in findChildren
// order. Two snapshots differ if any label text is reset.
QStringList texts(const QWidget* window) {
    QStringList shown{window->windowTitle()};
    for (const QLabel* l : window->findChildren<QLabel*>()) shown << l->objectName() + QLatin1Char('=') + l->text();
    return shown;
}

int openVersionWindows() {
    int open = 0;
    // The bool adds as 0 or 1, so only visible fm_version top-level windows are counted.
    for (QWidget* w : QApplication::topLevelWidgets()) open += qobject_cast<fm_version*>(w) && w->isVisible();
    return open;
}

TEST(fm_version, ShowsTheTitleAndVersionFromTheVersionRecordAndTheHomePageAsALink) {
    RecordingWebOpener web;
    QtVersionWindow service(web);
    service.show();
    fm_version* window = service.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    // 5730 by 3105 twips is 382 by 207 pixels.
    expectFixedDialogWithoutOwner(window, {5730 / 15, 3105 / 15});
    expectPlaced(window, {{"lblTitle", 225, 90, 3885, 480},
                          {"lblVersion", 225, 630, 3885, 225},
                          {"lblDescription", 225, 900, 5325, 360},
                          {"lbl_hp_url", 225, 1305, 5325, 510},
                          {"Label1", 225, 1890, 4560, 510},
                          {"cmdOK", 4245, 2625, 1380, 345}});

    EXPECT_EQ(window->windowTitle(), VersionTitle);
    EXPECT_EQ(window->accessibleName(), VersionTitle);
    const std::pair<const char*, QString> labels[] = {
        {"lblTitle", QStringLiteral("Zelvorn")},
        {"lblVersion", QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(ZELVORN_PROJECT_VERSION)},
        {"lblDescription", QStringLiteral("最新の情報は\u3000ハルタ工房")},
        {"lbl_hp_url", App::HomePage},
        {"Label1", QStringLiteral("から入手してください。")},
    };
    for (const auto& [name, text] : labels) {
        if (auto* label = child<QLabel>(window, name)) {
            EXPECT_EQ(label->text(), text) << name;
            EXPECT_EQ(label->accessibleName(), text) << name;
        }
    }
    // The home page address must be an https address.
    EXPECT_TRUE(App::HomePage.startsWith(QLatin1String("https://")));

    if (auto* url = child<QLabel>(window, "lbl_hp_url")) {
        EXPECT_TRUE(url->font().underline());
        // The link colour is pure blue in both the active and the inactive palette groups, so it
        // doesn't change when the window loses the focus.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(url->palette().color(group, QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(url->cursor().shape(), Qt::PointingHandCursor);
    }
    if (auto* ok = child<QPushButton>(window, "cmdOK")) {
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(ok->accessibleName(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
    }
    // Only showing the window must not open any address.
    EXPECT_TRUE(web.opened.isEmpty());

    // The etched rule: a grey line from (90,2445) to (5654,2445) twips over a white one two pixels
    // high from (105,2460).
    const QImage image = window->grab().toImage();
    const QColor grey(128, 128, 128), white(255, 255, 255);
    const struct {
        int x, y;
        QColor colour;
        bool is;
    } pixels[] = {{6, 163, grey, true},    {376, 163, grey, true},   {5, 163, grey, false},
                  {377, 163, grey, false}, {7, 164, white, true},    {376, 165, white, true},
                  {6, 164, white, false},  {200, 166, white, false}, {200, 162, grey, false}};
    for (const auto& p : pixels) {
        EXPECT_EQ(image.pixelColor(p.x, p.y) == p.colour, p.is) << p.x << "," << p.y;
    }
}

TEST(fm_version, ShowingItWhileItIsOpenBringsThatOneForwardWithoutLoadingItAgain) {
    RecordingWebOpener web;
    QtVersionWindow service(web);
    service.show();
    QPointer<fm_version> window = service.window();
    ASSERT_FALSE(window.isNull());
    // A mark that loading again would wipe out.
    child<QLabel>(window, "lblVersion")->setText(QStringLiteral("mark"));
    const QStringList before = texts(window);

    // Another window takes the activation first, so the second show has to bring the version
    // window forward itself.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    service.show();
    EXPECT_EQ(service.window(), window.data());
    EXPECT_EQ(openVersionWindows(), 1);
    EXPECT_EQ(texts(window), before);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST(fm_version, OkEnterEscAndClosingEachUnloadItAndTheNextShowLoadsItAnew) {
    // Each entry names a way of closing the version window and performs it as a person would.
    const std::pair<const char*, std::function<void(fm_version*)>> closings[] = {
        {"OK", [](fm_version* w) { testing::clickAsAPerson(child<QPushButton>(w, "cmdOK")); }},
        {"Enter", [](fm_version* w) { testing::keyAsAPerson(w, Qt::Key_Return); }},
        {"Esc", [](fm_version* w) { testing::keyAsAPerson(w, Qt::Key_Escape); }},
        {"the close button", [](fm_version* w) { testing::closeAsAPerson(w); }},
    };
    RecordingWebOpener web;
    QtVersionWindow service(web);
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        service.show();
        QPointer<fm_version> window = service.window();
        ASSERT_FALSE(window.isNull());
        child<QLabel>(window, "lblVersion")->setText(QStringLiteral("mark"));
        close(window);
        // Delivers pending deferred deletes, so a window deleted with deleteLater on close is gone
        // before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closed but not unloaded";
        EXPECT_EQ(service.window(), nullptr);

        service.show();
        ASSERT_NE(service.window(), nullptr);
        EXPECT_TRUE(service.window()->isVisible());
        // The next show must produce a window with the version text again, not the mark, proving
        // it was loaded anew.
        EXPECT_EQ(child<QLabel>(service.window(), "lblVersion")->text(),
                  QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(ZELVORN_PROJECT_VERSION));
        // Close and flush so that the next way of closing starts with no window open.
        service.window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(web.opened.isEmpty());
}

// The window is deleted when the service goes out of scope, with no event processing in between.
TEST(fm_version, AWindowStillOpenGoesWithTheService) {
    RecordingWebOpener web;
    QPointer<fm_version> window;
    {
        QtVersionWindow service(web);
        service.show();
        window = service.window();
    }
    EXPECT_TRUE(window.isNull());
}

TEST(fm_version, AClickOnTheAddressOpensItOnceAndLeavesTheWindowOpenAsItWas) {
    const auto left = Qt::LeftButton;
    const struct {
        const char* how;
        std::function<void(QLabel*)> act;
        int opens;
    } cases[] = {
        {"a click", [](QLabel* l) { QTest::mouseClick(l, Qt::LeftButton); }, 1},
        // The press, release, double-click and release that a double click delivers.
        {"a double click",
         [left](QLabel* l) {
             QTest::mouseClick(l, left);
             QTest::mouseDClick(l, left);
             QTest::mouseRelease(l, left);
         },
         1},
        {"the right button", [](QLabel* l) { QTest::mouseClick(l, Qt::RightButton); }, 0},
        {"a press on the address let go outside it",
         [left](QLabel* l) {
             QTest::mousePress(l, left);
             // Releasing 5 pixels past the label's right edge, at half its height, lands outside
             // the address.
             QTest::mouseRelease(l, left, {}, QPoint(l->width() + 5, l->height() / 2));
         },
         0},
    };
    RecordingWebOpener web;
    QtVersionWindow service(web);
    service.show();
    QPointer<fm_version> window = service.window();
    ASSERT_FALSE(window.isNull());
    auto* url = child<QLabel>(window, "lbl_hp_url");
    ASSERT_NE(url, nullptr);
    const QStringList before = texts(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        web.opened.clear();
        c.act(url);
        // Flushes deferred deletes so that a window removed with deleteLater after a click would
        // show up as null below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // QStringList(n, s) holds n copies of s, so the expected list is empty or holds the home
        // page once.
        EXPECT_EQ(web.opened, QStringList(c.opens, App::HomePage));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(service.window(), window.data());
        EXPECT_EQ(texts(window), before);
    }
}

// The end of the program

class EndingTheProgram : public ::testing::Test, public testing::FormFixture {
protected:
    // Declared before versionWindow so that it exists when versionWindow is built on it.
    RecordingWebOpener web;
    QtVersionWindow versionWindow{web};
};

TEST_F(EndingTheProgram, ClosingTheMainWindowWithTheVersionWindowOpenEndsTheProgramAndClosingTheVersionWindowDoesNot) {
    // Creates the movie base directory on drive c: in the fixture's drives before the form loads.
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    // The form gets the fixture's drive table, message, program-end, file-system, dialog and
    // in-place services, plus this test's version window.
    Tool_Win form(Services{drives.table(), messages, programEnd, fileSystem, dialogs, versionWindow, inPlace});
    MainWindow window(form);
    form.Form_Load();
    window.show();
    // Third menu in the menu bar, first entry. The text is asserted next so that a change in the
    // menu order fails here rather than triggering the wrong entry.
    QAction* versionEntry = window.menuBar()->actions().at(2)->menu()->actions().at(0);
    ASSERT_EQ(versionEntry->text(), QStringLiteral("バージョン情報"));

    versionEntry->trigger();
    ASSERT_NE(versionWindow.window(), nullptr);
    // Closing only the version window must not count as ending the program.
    versionWindow.window()->close();
    EXPECT_EQ(programEnd.ended, 0);

    versionEntry->trigger();
    ASSERT_NE(versionWindow.window(), nullptr);
    EXPECT_TRUE(versionWindow.window()->isVisible());
    // Closing the main window while the version window is still visible must end the program
    // exactly once.
    window.close();
    EXPECT_EQ(programEnd.ended, 1);
}

}  // namespace
}  // namespace zelvorn
