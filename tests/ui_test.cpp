// The Qt side, offscreen: the message box, the question box, the question dialog, the progress
// window, the program's end and its icon.

#include "platform/operation.h"
#include "tests/support/as_a_person.h"
#include "tests/support/lone_run.h"
#include "tests/support/manual_clock.h"
#include "tests/support/modal_watch.h"
#include "tests/support/print_qstring.h"
#include "ui/dialog_ques.h"
#include "ui/progress_dialog.h"
#include "ui/qt_japanese_font.h"
#include "ui/qt_message_box.h"
#include "ui/qt_program_end.h"
#include "ui/qt_program_icon.h"
#include "ui/qt_questions.h"
#include "ui/qt_window_dialogs.h"
#include "ui/watched_run.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelvorn {
namespace {

using testing::ModalWatch;

using namespace std::chrono_literals;

// The button captions exactly as the boxes show them, with their mnemonic markers. press and
// answerOf match buttons by these exact texts.
const QString Yes = QStringLiteral("はい(&Y)");
const QString No = QStringLiteral("いいえ(&N)");
const QString Cancel = QStringLiteral("キャンセル");

using BoxAction = std::function<void(QMessageBox*)>;

// Finds the button whose text matches exactly and clicks it as a user would. When none matches,
// the test fails and the box is left open for showAndAct to catch.
BoxAction press(const QString& text) {
    return [text](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) {
                testing::clickAsAPerson(b);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

// Sends the key to the box itself, so it reaches the focused button or the box's own key handling,
// as a user's key would.
BoxAction key(Qt::Key k) {
    return [k](QMessageBox* box) { testing::keyAsAPerson(box, k); };
}

// Runs show, checks the box that comes up, then acts on it, and returns what show returned. A box
// the action leaves open is failed and hidden, so show always returns.
template <typename Show>
auto showAndAct(const Show& show, const std::function<void(QMessageBox*)>& inspect, const BoxAction& act) {
    // A QPointer turns null once the box is deleted, so a later box that gets the same address is
    // not mistaken for the one already acted on.
    QPointer<QMessageBox> acted;
    ModalWatch watch([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Windows other than message boxes are ignored.
        if (!box) return false;
        // Meeting the same box again after its action means the action did not close it. Failing
        // the test and hiding the box lets show() return instead of blocking the test.
        if (box == acted) {
            ADD_FAILURE() << "the box stayed open";
            box->hide();
            return true;
        }
        inspect(box);
        acted = box;
        act(box);
        return false;
    });
    // show() runs while the watch is alive; the watch ends with this scope.
    return show();
}

Answer askAndAct(QuestionKind kind, const QString& text, const std::function<void(QMessageBox*)>& inspect,
                 const BoxAction& act) {
    return showAndAct([&] { return QtQuestions().ask(kind, text); }, inspect, act);
}

// Checks that a lone carriage return in the text comes out as a newline, and that neither the box
// nor its one button carries an icon.
TEST(QtMessageBox, ShowsTitleAndTextWithoutIconsAndALoneCarriageReturnAsALineBreak) {
    const auto inspect = [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("ｴﾗｰ"));
        EXPECT_EQ(box->text(), QStringLiteral("ｴﾗｰ番号 5 x() でｴﾗｰが発生しました。\nD"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_TRUE(box->buttons().front()->icon().isNull());
    };
    const auto show = [] {
        return QtMessageBox().show(QStringLiteral("ｴﾗｰ番号 5 x() でｴﾗｰが発生しました。\rD"), QStringLiteral("ｴﾗｰ"),
                                   MessageButtons::Ok);
    };
    // Pressing OK must give the Ok answer.
    EXPECT_EQ(showAndAct(show, inspect, press(QStringLiteral("OK"))), MessageAnswer::Ok);
}

TEST(QtMessageBox, YesNoGivesTheAnswerPressed) {
    // Each pass opens a fresh Yes/No box and presses one of its two buttons.
    for (const auto& [button, answer] : {std::pair{Yes, MessageAnswer::Yes}, std::pair{No, MessageAnswer::No}}) {
        const auto show = [] {
            return QtMessageBox().show(QStringLiteral("引き続き処理を行いますか"), QStringLiteral("Zelvorn"),
                                       MessageButtons::YesNo);
        };
        EXPECT_EQ(showAndAct(
                      show, [](QMessageBox* box) { EXPECT_EQ(box->buttons().size(), 2); }, press(button)),
                  answer);
    }
}

// The end is asked for from a zero-delay timer, so it runs once exec's loop is going. exec must
// still return 0 while two top-level windows stay open.
TEST(QtProgramEnd, EndsTheEventLoopWhileAnotherWindowIsOpen) {
    QWidget main, other;
    main.show();
    other.show();
    QTimer::singleShot(0, [] { QtProgramEnd().endProgram(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The icon is compiled in as SVG: without its resource or the SVG icon engine it draws nothing.
TEST(ProgramIcon, DrawsTheCardAtEverySizeAWindowAsksFor) {
    // A null icon means the compiled-in SVG could not be loaded, and every size below would fail.
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // At each size the corner pixel must be fully transparent and the centre pixel fully
        // opaque, so the card's shape is drawn at that size.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the cut corner";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the middle";
    }
}

// Each kind lists its buttons, the answer Enter gives through the default button, and the answer
// Esc and closing give. DeletePermanently answers No to both, so a stray Enter does not delete for
// good.
TEST(QtQuestions, EachKindShowsItsButtonsAndAnswersWhatWasPressedEnterOrClosing) {
    const struct {
        QuestionKind kind;
        const char* name;
        QStringList buttons;
        Answer onEnter;  // the default button's answer
        Answer onClose;  // Esc and the window's close button
    } kinds[] = {
        {QuestionKind::ReplaceFile, "ReplaceFile", {Yes, No, Cancel}, Answer::Yes, Answer::Cancel},
        {QuestionKind::CreateFolder, "CreateFolder", {Yes, No}, Answer::Yes, Answer::No},
        {QuestionKind::DeletePermanently, "DeletePermanently", {Yes, No}, Answer::No, Answer::No},
    };
    const std::map<QString, Answer> answerOf{{Yes, Answer::Yes}, {No, Answer::No}, {Cancel, Answer::Cancel}};

    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const auto inspect = [&k](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Zelvorn"));
            // The question is asked with both CRLF and a lone CR; each must show as a single
            // newline.
            EXPECT_EQ(box->text(), QStringLiteral("A.MQV は既にあります。\n置き換えますか？\n(1/2)"));
            // Plain text, so a file name holding markup shows literally.
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << "file names may hold markup";
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            QStringList shown;
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
            }
            // Compared as sets, so the order in which the buttons are laid out does not matter.
            EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(k.buttons.begin(), k.buttons.end()));
        };
        // Each button press, then Enter, Esc and the close button, all tried against a fresh box.
        std::vector<std::pair<QString, BoxAction>> actions;
        for (const QString& b : k.buttons) actions.emplace_back(b, press(b));
        actions.emplace_back(QStringLiteral("Enter"), key(Qt::Key_Return));
        actions.emplace_back(QStringLiteral("Esc"), key(Qt::Key_Escape));
        actions.emplace_back(QStringLiteral("close"), [](QMessageBox* box) { testing::closeAsAPerson(box); });

        for (const auto& [what, act] : actions) {
            SCOPED_TRACE(what.toStdString());
            // A button's caption maps straight to its answer; Enter gives the kind's default; Esc
            // and close give onClose. For example, CreateFolder answers Yes on Enter and No on
            // Esc.
            const Answer expected = answerOf.count(what)              ? answerOf.at(what)
                                    : what == QStringLiteral("Enter") ? k.onEnter
                                                                      : k.onClose;
            EXPECT_EQ(
                askAndAct(k.kind, QStringLiteral("A.MQV は既にあります。\r\n置き換えますか？\r(1/2)"), inspect, act),
                expected);
        }
    }
}

// Shows the question dialog for param and, once it is active (keys go to its focused button), acts
// on it. A dialog the action leaves open is failed and closed, so the call always returns.
void showQuestion(ParamFile& param, const std::function<void(QDialog*)>& act) {
    // Same guard as in showAndAct: a dialog seen again after the action is one that stayed open.
    QPointer<QDialog> acted;
    ModalWatch watch([&](QWidget* w) {
        auto* dialog = qobject_cast<dialog_ques*>(w);
        // The dialog is skipped until it is active, so keys sent by the action land on its focused
        // button.
        if (!dialog || !dialog->isActiveWindow()) return false;
        if (dialog == acted) {
            ADD_FAILURE() << "the dialog stayed open";
            // Rejecting closes the dialog, so dialog_ques returns and the test goes on.
            dialog->reject();
            return true;
        }
        acted = dialog;
        act(dialog);
        return false;
    });
    QtWindowDialogs().dialog_ques(param);
}

QPushButton* questionButton(QDialog* dialog, int index) {
    // Buttons are found by the object names cmd_bt_0 to cmd_bt_3, in their index order.
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("cmd_bt_%1").arg(index));
    if (!button) ADD_FAILURE() << "no button " << index;
    return button;
}

TEST(DialogQues, ShowsTheMessageOverFourButtonsInARowWithTheFocusOnYes) {
    ParamFile param;
    param.ques_msg = QStringLiteral("<b>A</b>.MQV は既にあります。\r\n置き換えますか？\r(1/2)");
    bool seen = false;
    showQuestion(param, [&](QDialog* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("確認"));
        EXPECT_EQ(dialog->accessibleName(), QStringLiteral("確認"));
        // A fixed dialog of 5505 x 1320 twips without an owner, with no minimise or maximise button.
        EXPECT_EQ(dialog->size(), QSize(367, 88));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lbl_msg"))) {
            // The markup stays literal, and both CRLF and the lone CR become newlines.
            const QString text = QStringLiteral("<b>A</b>.MQV は既にあります。\n置き換えますか？\n(1/2)");
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << "file names may hold markup";
            EXPECT_EQ(label->accessibleName(), text);
            EXPECT_EQ(label->geometry(), QRect(12, 12, 345, 37));
        } else {
            ADD_FAILURE() << "no lbl_msg";
        }

        // Left edges 12, 100, 188 and 276 step by 88: each button is 81 pixels wide with a 7-pixel
        // gap, all on the row at y = 56.
        const std::pair<QString, int> buttons[] = {{QStringLiteral("はい"), 12},
                                                   {QStringLiteral("いいえ"), 100},
                                                   {QStringLiteral("全てはい"), 188},
                                                   {QStringLiteral("キャンセル"), 276}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QPushButton* button = questionButton(dialog, i);
            if (!button) continue;
            EXPECT_EQ(button->text(), buttons[i].first);
            EXPECT_EQ(button->accessibleName(), buttons[i].first);
            EXPECT_EQ(button->geometry(), QRect(buttons[i].second, 56, 81, 25));
        }
        const QWidget* focus = QApplication::focusWidget();
        // Focus on cmd_bt_0 is what makes a bare Enter answer Yes in the next test.
        EXPECT_EQ(focus ? focus->objectName() : QString(), QStringLiteral("cmd_bt_0"));
        // Closes the dialog so that showQuestion returns.
        dialog->close();
    });
    EXPECT_TRUE(seen);
}

TEST(DialogQues, AButtonAnswersItsIndexPlusOneAnyOtherWayOutZeroAndEachShowingClearsTheLastAnswer) {
    const auto click = [](int index) {
        return [index](QDialog* dialog) {
            if (QPushButton* button = questionButton(dialog, index)) testing::clickAsAPerson(button);
        };
    };
    // Keys go where a user's would: to the focused button, or on to the dialog.
    const auto keys = [](std::vector<Qt::Key> sequence) {
        return [sequence](QDialog* dialog) {
            for (Qt::Key k : sequence) testing::keyAsAPerson(dialog, k);
        };
    };
    const struct {
        const char* how;
        std::function<void(QDialog*)> act;
        QuesAnswer answer;
    } cases[] = {
        {"はい", click(0), QuesAnswer::Yes},
        {"いいえ", click(1), QuesAnswer::No},
        {"全てはい", click(2), QuesAnswer::YesToAll},
        {"キャンセル", click(3), QuesAnswer::Cancel},
        // Tab moves by index; Enter presses the focused button.
        {"Enter", keys({Qt::Key_Return}), QuesAnswer::Yes},
        {"Tab, Enter", keys({Qt::Key_Tab, Qt::Key_Return}), QuesAnswer::No},
        {"Tab twice, Enter", keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}), QuesAnswer::YesToAll},
        {"Tab three times, Enter", keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}), QuesAnswer::Cancel},
        {"Esc", keys({Qt::Key_Escape}), QuesAnswer::Closed},
        {"its close button", [](QDialog* dialog) { testing::closeAsAPerson(dialog); }, QuesAnswer::Closed},
    };
    // Each case shows a fresh dialog with a stale answer set, then acts on it once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ParamFile param;
        param.ques_msg = QStringLiteral("A.MQV を削除しますか？");
        // A stale answer from an earlier question, so the test can see the dialog reset it when it
        // loads.
        param.ques_ans = QuesAnswer::YesToAll;  // an earlier answer
        std::optional<QuesAnswer> whileShown;
        showQuestion(param, [&](QDialog* dialog) {
            // Read before the action, so it records what loading alone left in the answer.
            whileShown = param.ques_ans;
            c.act(dialog);
        });
        // Every way of answering starts from Closed, so Esc or the close button can never return
        // the stale YesToAll.
        EXPECT_EQ(whileShown, std::optional(QuesAnswer::Closed)) << "loading clears the earlier answer";
        EXPECT_EQ(param.ques_ans, c.answer);
    }
}

TEST(ProgressSizeText, ShowsWholeKilobytesThenMegabytesAndGigabytesNeverRoundedUp) {
    constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 KB"},
        {KB - 1, "0 KB"},
        {KB, "1 KB"},
        {1000 * KB, "1,000 KB"},
        {MB - 1, "1,023 KB"},
        {MB, "1.0 MB"},
        {12 * MB + 39 * MB / 100, "12.3 MB"},
        {GB - 1, "1,023.9 MB"},
        {GB, "1.00 GB"},
        {5 * GB + GB / 2 - 1, "5.49 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(progressSizeText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(TimeLeftText, ShowsSecondsThenTensOfSecondsThenMinutesNeverRoundedDown) {
    // Times are rounded up. 1001 ms gives 2 seconds; past a minute the seconds go up to the next
    // ten, so 61 s gives 1 minute 10; from ten minutes the unit is whole minutes, so 9 min 51 s
    // gives 10; past an hour the unit is minutes.
    const std::pair<std::chrono::milliseconds, const char*> cases[] = {
        {0ms, "約 1 秒"},
        {1ms, "約 1 秒"},
        {1000ms, "約 1 秒"},
        {1001ms, "約 2 秒"},
        {59s, "約 59 秒"},
        {59001ms, "約 1 分"},
        {61s, "約 1 分 10 秒"},
        {2min + 30s, "約 2 分 30 秒"},
        {9min + 51s, "約 10 分"},
        {10min + 1s, "約 11 分"},
        {59min + 1s, "約 1 時間"},
        {1h + 1s, "約 1 時間 1 分"},
        {3h + 20min, "約 3 時間 20 分"},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(timeLeftText(left), QString::fromUtf8(text)) << left.count();
}

TEST(ProgressDialog, ShowsTheFiguresOfARunOrAFileToScreenReadersToo) {
    constexpr int64_t MB = 1024 * 1024;
    // 2.5 MB of 10 MB done at 2 MB per second with 3750 ms left, which rounds up to about 4
    // seconds, and a fraction of 0.25 for the bar.
    const ProgressFigures run{QStringLiteral("M0102.MAI ( 2 / 3 )"),
                              QStringLiteral("<b>M0102</b>.MQV"),
                              true,
                              5 * MB / 2,
                              10 * MB,
                              2.0 * MB,
                              3750ms,
                              0.25};
    // Without a pair name, a rate or a time left, the pair row hides, the rate row shows empty and
    // the time left shows its calculating text.
    ProgressFigures file = run;
    file.pair.clear();
    file.bytesPerSecond.reset();
    file.timeLeft.reset();
    ProgressFigures pairs = run;
    // Counted in pairs, only the pair and file rows show; the byte, rate and time rows hide.
    pairs.countsBytes = false;
    const struct {
        const char* what;
        ProgressFigures figures;
        std::vector<std::pair<QString, QString>> shown;  // the values on show, by object name
    } cases[] = {
        {"a run",
         run,
         {{ProgressDialog::Pair, QStringLiteral("M0102.MAI ( 2 / 3 )")},
          {ProgressDialog::FileName, QStringLiteral("<b>M0102</b>.MQV")},
          {ProgressDialog::Bytes, QStringLiteral("2.5 MB / 10.0 MB")},
          {ProgressDialog::Rate, QStringLiteral("2.0 MB/秒")},
          {ProgressDialog::TimeLeft, QStringLiteral("約 4 秒")}}},
        {"a file alone, before its rate is known",
         file,
         {{ProgressDialog::FileName, QStringLiteral("<b>M0102</b>.MQV")},
          {ProgressDialog::Bytes, QStringLiteral("2.5 MB / 10.0 MB")},
          {ProgressDialog::Rate, QString()},
          {ProgressDialog::TimeLeft, QStringLiteral("計算中")}}},
        {"a run counted in pairs",
         pairs,
         {{ProgressDialog::Pair, QStringLiteral("M0102.MAI ( 2 / 3 )")},
          {ProgressDialog::FileName, QStringLiteral("<b>M0102</b>.MQV")}}},
    };
    const QString all[] = {ProgressDialog::Pair, ProgressDialog::FileName, ProgressDialog::Bytes, ProgressDialog::Rate,
                           ProgressDialog::TimeLeft};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressDialog dialog(QStringLiteral("ファイルのコピー"));
        dialog.showFigures(c.figures);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ファイルのコピー"));
        EXPECT_EQ(dialog.accessibleName(), QStringLiteral("ファイルのコピー"));
        for (const QString& name : all) {
            auto* label = dialog.findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name.toStdString();
            const auto shown =
                std::find_if(c.shown.begin(), c.shown.end(), [&](const auto& v) { return v.first == name; });
            // Each label must be visible exactly when its case lists it.
            EXPECT_EQ(label->isVisible(), shown != c.shown.end()) << name.toStdString();
            if (shown == c.shown.end()) continue;
            EXPECT_EQ(label->text(), shown->second);
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << name.toStdString();
            // The value is also the label's accessible description, so a screen reader hears it.
            EXPECT_EQ(label->accessibleDescription(), shown->second);
            EXPECT_FALSE(label->accessibleName().isEmpty()) << name.toStdString();
        }
        const auto* bar = dialog.findChild<QProgressBar*>(ProgressDialog::Bar);
        // All three cases carry the 0.25 fraction, so the bar must stand at a quarter of its
        // maximum.
        EXPECT_EQ(bar->value(), bar->maximum() / 4);
        EXPECT_FALSE(bar->accessibleName().isEmpty());
    }
}

// The headings are read beside each value and heard as its name; they are written out here so
// that a changed word or a swapped row fails.
TEST(ProgressDialog, HeadsItsRowsInOrderAndNamesItsBarInTheUsersWords) {
    ProgressDialog dialog(QStringLiteral("ファイルのコピー"));
    const auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    const struct {
        QString name;
        const char* heading;
    } rows[] = {{ProgressDialog::Pair, "ムービー"},
                {ProgressDialog::FileName, "ファイル名"},
                {ProgressDialog::Bytes, "転送済み"},
                {ProgressDialog::Rate, "転送速度"},
                {ProgressDialog::TimeLeft, "残り時間"}};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].heading);
        auto* value = dialog.findChild<QLabel*>(rows[i].name);
        ASSERT_NE(value, nullptr);
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        // The row each value sits in must match its place in the table, so a swapped row fails.
        form->getWidgetPosition(value, &row, &role);
        EXPECT_EQ(row, i);
        const auto* heading = qobject_cast<QLabel*>(form->labelForField(value));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QString::fromUtf8(rows[i].heading));
        // The heading is also the value's accessible name.
        EXPECT_EQ(value->accessibleName(), QString::fromUtf8(rows[i].heading));
    }
    EXPECT_EQ(dialog.findChild<QProgressBar*>(ProgressDialog::Bar)->accessibleName(), QStringLiteral("進行状況"));
}

TEST(ProgressDialog, CancelOrClosingAsksOnceForACancelAndLeavesTheWindowUpForTheWorkToEnd) {
    ProgressDialog dialog(QStringLiteral("ファイルの移動"));
    // A total of 0 bytes and a fraction of -1 give no basis for progress.
    dialog.showFigures({{}, QStringLiteral("A.MQV"), true, 0, 0, {}, {}, -1});
    dialog.show();
    // A QProgressBar whose maximum is 0 shows as a busy indicator.
    EXPECT_EQ(dialog.findChild<QProgressBar*>(ProgressDialog::Bar)->maximum(), 0) << "no total: a busy bar";
    int asked = 0;
    QObject::connect(&dialog, &ProgressDialog::cancelRequested, [&asked] { ++asked; });
    auto* cancel = dialog.findChild<QPushButton*>(ProgressDialog::CancelButton);
    EXPECT_EQ(cancel->text(), Cancel);
    EXPECT_EQ(cancel->accessibleName(), Cancel);
    // The first click asks for a cancel once and disables the button, so it cannot be pressed
    // twice.
    testing::clickAsAPerson(cancel);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(cancel->isEnabled());
    // Esc and closing the window each ask again even though the button is off, taking the count
    // from 1 to 3, and the window stays up until the work ends.
    testing::keyAsAPerson(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(dialog.isVisible());
    // offerCancel turns the button back on for the rest of the run.
    dialog.offerCancel();
    EXPECT_TRUE(cancel->isEnabled()) << "a cancel that a file took, in a run that goes on";
}

// A work that reports a step of data every few milliseconds until told to stop, bounded so that a
// window that never comes up fails the test instead of hanging it.
class SlowWork {
public:
    static constexpr int Steps = 4000;
    static constexpr int64_t StepBytes = 64 * 1024;
    // 4000 steps of 64 KiB make 262,144,000 bytes, which is exactly 250 MiB. At 5 ms a step, the
    // work ends by itself after about 20 seconds.
    static constexpr int64_t TotalBytes = Steps * StepBytes;  // "250.0 MB"

    int operator()(const ProgressReport& report) {
        for (int step = 1; step <= Steps; ++step) {
            // A report that returns false is the stop request; both flags are set before returning
            // ECANCELED, so the test can check them afterwards.
            if (!report(step * StepBytes)) {
                toldToStop = true;
                ended = true;
                return ECANCELED;
            }
            std::this_thread::sleep_for(5ms);  // the work's own pace, not a wait of the test
        }
        ended = true;
        return 0;
    }

    std::atomic<bool> toldToStop = false;
    std::atomic<bool> ended = false;
};

TEST(QtRunCarrier, AWorkThatEndsBeforeTheWindowsDelayShowsNoWindowAndReturnsWhatItReturned) {
    // A delay that cannot elapse, so a slow machine cannot bring the window up.
    testing::QuietRuns progress(std::chrono::hours(24));
    std::atomic<int> looks = 0;
    bool sawWindow = false;
    ModalWatch watch([&](QWidget* w) {
        // Any widget the watch sees counts as a window having come up.
        sawWindow |= w != nullptr;
        ++looks;
        return false;
    });
    bool reportsSaidGoOn = true;
    const int result = testing::runAlone(progress, {QStringLiteral("ファイルのコピー"), QStringLiteral("A.MQV"), 3000},
                                         [&](const ProgressReport& report) {
                                             // Each report must say to go on, since nothing
                                             // cancels the work.
                                             for (int64_t done : {1000, 2000, 3000}) reportsSaidGoOn &= report(done);
                                             // The caller's event loop runs meanwhile: the watch looks.
                                             for (int i = 0; i < 10000 && looks < 3; ++i)
                                                 std::this_thread::sleep_for(1ms);
                                             return 42;
                                         });
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(reportsSaidGoOn);
    // At least three looks show that the caller's event loop kept running while the work ran.
    EXPECT_GE(looks, 3) << "the caller's events waited for the work";
    EXPECT_FALSE(sawWindow);
}

TEST(QtRunCarrier, AnExceptionFromTheWorkReachesTheCaller) {
    testing::QuietRuns progress;
    EXPECT_THROW(testing::runAlone(progress, {QStringLiteral("ファイルのコピー"), QStringLiteral("A.MQV"), 1},
                                   [](const ProgressReport&) -> int { throw std::runtime_error("disk"); }),
                 std::runtime_error);
}

TEST(QtRunCarrier, ASlowWorkShowsTheWindowAndCancellingItStopsTheWorkWithECANCELED) {
    const std::pair<const char*, std::function<void(QDialog*)>> cancels[] = {
        {"its Cancel button",
         [](QDialog* d) { testing::clickAsAPerson(d->findChild<QPushButton*>(ProgressDialog::CancelButton)); }},
        {"its close button", [](QDialog* d) { testing::closeAsAPerson(d); }},
        {"Esc", [](QDialog* d) { testing::keyAsAPerson(d, Qt::Key_Escape); }},
    };
    for (const auto& [how, cancel] : cancels) {
        SCOPED_TRACE(how);
        SlowWork work;
        bool seen = false;
        // The structured binding is captured through an init-capture, because C++17 lambdas cannot
        // capture structured bindings directly.
        ModalWatch watch([&, cancel = cancel](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog) return false;
            auto* bar = dialog->findChild<QProgressBar*>(ProgressDialog::Bar);
            // Wait for the first data to reach the bar, then check and cancel: the work is bounded, so
            // a window that never fills fails the test rather than hangs it.
            if (bar && bar->value() <= 0) return false;
            seen = true;
            EXPECT_EQ(dialog->objectName(), ProgressDialog::Name);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ファイルのコピー"));
            if (auto* file = dialog->findChild<QLabel*>(ProgressDialog::FileName))
                EXPECT_EQ(file->text(), QStringLiteral("A.MQV"));
            else
                ADD_FAILURE() << "no file name";
            if (auto* bytes = dialog->findChild<QLabel*>(ProgressDialog::Bytes))
                EXPECT_TRUE(bytes->text().endsWith(QStringLiteral(" / 250.0 MB"))) << bytes->text().toStdString();
            else
                ADD_FAILURE() << "no bytes";
            // The work must still be running when the window is acted on, or the cancel would
            // prove nothing.
            EXPECT_FALSE(work.ended);
            cancel(dialog);
            return true;
        });
        testing::QuietRuns progress;
        const int result = testing::runAlone(
            progress, {QStringLiteral("ファイルのコピー"), QStringLiteral("A.MQV"), SlowWork::TotalBytes},
            std::ref(work));
        EXPECT_TRUE(seen);
        // Each of the three ways out must reach the work as a stop, which it returns as ECANCELED.
        EXPECT_EQ(result, ECANCELED);
        EXPECT_TRUE(work.toldToStop) << "the work ran to its end";
        EXPECT_TRUE(work.ended) << "run() returned before the work did";
        // No modal window may stay after runAlone returns.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window outlived run()";
    }
}

// The run's window, once it is up.
ProgressDialog* shownRunWindow() {
    // Returns the first visible ProgressDialog among the top-level widgets, or null when none is
    // up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ProgressDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

const QString CopyTitle = QStringLiteral("ファイルのコピー");

// Runs f on the user-interface thread, which waits for the run in its event loop, after every
// look the run asked for before it; returns once f has run.
template <typename F>
void onUserThread(F&& f) {
    // With a blocking queued connection, the calling thread waits until f has run on the
    // application's thread, behind the events already queued there. It is called from the run's
    // work thread; a call from the application's own thread would deadlock.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::BlockingQueuedConnection);
}

// The progress as the program makes it, on a clock the test holds. What the run tells reaches the
// window through the user-interface thread's events.
TEST(QtRunCarrier, TheProgramsWindowComesUpAtHalfASecondOfWorkAndNotBefore) {
    testing::ManualClock clock;
    testing::QuietRuns progress(clock);
    progress.carry(testing::lonePlan(Operation::Copy, 1, {1000}), [&](RunHost& host) {
        // At 499 ms of work the window must still be down.
        clock.advance(499ms);
        host.pair(1, QStringLiteral("A.MAI"));
        onUserThread([] { EXPECT_EQ(shownRunWindow(), nullptr); });
        // One more millisecond reaches the 500 ms mark, and the next report brings the window up.
        clock.advance(1ms);
        host.file(QStringLiteral("A.MQV"));
        onUserThread([] { EXPECT_NE(shownRunWindow(), nullptr); });
    });
    // Once carry returns, the window is gone.
    EXPECT_EQ(shownRunWindow(), nullptr);
}

// Clicks aimed at the main window while a run works go nowhere, before its window is up and after,
// and never come through once the run is done; a click after the run is a click.
TEST(QtRunCarrier, ClicksOnTheMainWindowWhileARunWorksGoNowhere) {
    QPushButton mainWindow(QStringLiteral("コピー"));
    int clicks = 0;
    QObject::connect(&mainWindow, &QPushButton::clicked, [&clicks] { ++clicks; });
    mainWindow.show();
    // Posts a press and a release at the button's centre, queued for it as real mouse input is.
    const auto click = [&mainWindow] {
        const QPoint at = mainWindow.rect().center();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(&mainWindow, new QMouseEvent(type, at, mainWindow.mapToGlobal(at),
                                                                     Qt::LeftButton, held, Qt::NoModifier));
        }
    };

    testing::ManualClock clock;
    testing::QuietRuns progress(clock);
    // No time worked leaves the window down, and a minute brings it up; clicks must be swallowed
    // in both cases.
    for (const auto worked : {std::chrono::milliseconds(0), std::chrono::milliseconds(1min)}) {
        SCOPED_TRACE(worked.count());
        progress.carry(testing::lonePlan(Operation::Copy, 1, {1000}), [&](RunHost& host) {
            clock.advance(worked);
            host.pair(1, QStringLiteral("A.MAI"));
            // Made where input is made, and queued for the window as input is.
            onUserThread(click);
            // The user-interface thread has seen the click once it has run a call after it.
            onUserThread([] {});
            onUserThread([&] { EXPECT_EQ(shownRunWindow() != nullptr, worked > 0ms); });
        });
        // Even after the queue is processed once the run has ended, the clicks made during the run
        // must not come through.
        EXPECT_EQ(clicks, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 0) << "a click came through after the run";
    }
    // With no run going, the same click counts once.
    click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

// A cancel that a file took leaves the rest of the run to go on, as after a pair's index file: Cancel
// works again, and its next press stops the next file.
TEST(QtRunCarrier, AfterAFileTookACancelCancelWorksAgainForTheRestOfTheRun) {
    testing::ManualClock clock;
    testing::QuietRuns progress(clock);
    progress.carry(testing::lonePlan(Operation::Copy, 2, {1000, 1000}), [&](RunHost& host) {
        clock.advance(1min);
        host.pair(1, QStringLiteral("A.MAI"));
        ProgressDialog* window = nullptr;
        QPushButton* cancel = nullptr;
        onUserThread([&] {
            window = shownRunWindow();
            if (window) cancel = window->findChild<QPushButton*>(ProgressDialog::CancelButton);
        });
        ASSERT_NE(cancel, nullptr);
        // The user presses Cancel while the file's data moves; its last report takes the cancel.
        const auto cancelledOnTheWay = [&](const QString& name) {
            // Each file reports 0, has Cancel clicked on the user-interface thread, then reports
            // 500. That last report sees the cancel and returns false, so the work ends with
            // ECANCELED.
            return host.run({CopyTitle, name, 500}, [&](const ProgressReport& report) {
                if (!report(0)) return ECANCELED;
                onUserThread([cancel] { testing::clickAsAPerson(cancel); });
                return report(500) ? 0 : ECANCELED;
            });
        };

        EXPECT_EQ(cancelledOnTheWay(QStringLiteral("A.MAI")), ECANCELED);
        // Once a file has taken the cancel, the button is enabled again.
        onUserThread([cancel] { EXPECT_TRUE(cancel->isEnabled()); });
        // The cancel was spent on the file, so the run as a whole is not asked to stop.
        EXPECT_FALSE(host.stopRequested()) << "the file took the cancel";
        host.pair(2, QStringLiteral("B.MAI"));
        onUserThread([&] { EXPECT_EQ(shownRunWindow(), window); });
        // The second press stops the second file in the same way, in the same window.
        EXPECT_EQ(cancelledOnTheWay(QStringLiteral("B.MAI")), ECANCELED) << "the second press";
    });
}

// One design draws every character: the desktop's font where it covers Japanese, else a
// proportional Gothic the package may bring, else any that covers Japanese; none without one.
TEST(JapaneseFont, TheApplicationsFontCoversJapanese) {
    const struct {
        const char* what;
        QString current;
        QStringList covering;
        QString chosen;
    } cases[] = {
        {"the desktop's own",
         QStringLiteral("Droid Sans Japanese"),
         {QStringLiteral("IPAPGothic"), QStringLiteral("Droid Sans Japanese")},
         QStringLiteral("Droid Sans Japanese")},
        {"a preferred one before the first",
         QStringLiteral("DejaVu Sans"),
         {QStringLiteral("Some Mincho"), QStringLiteral("IPAPGothic")},
         QStringLiteral("IPAPGothic")},
        {"the first where none is preferred",
         QStringLiteral("DejaVu Sans"),
         {QStringLiteral("Some Mincho"), QStringLiteral("Other Gothic")},
         QStringLiteral("Some Mincho")},
        {"none", QStringLiteral("DejaVu Sans"), {}, QString()},
    };
    // The current font wins when it covers Japanese; otherwise a preferred family among the
    // covering ones, then the first covering one; an empty list gives an empty name.
    for (const auto& c : cases) EXPECT_EQ(japaneseFontFamily(c.current, c.covering), c.chosen) << c.what;
}

// Once a file's data is written, the window's file row says that it is being read back and checked.
TEST(WatchedRun, TheFileRowSaysWhenAFileIsReadBack) {
    testing::ManualClock clock;
    WatchedRun run(clock, {500ms, 100ms}, QStringLiteral("ファイルのコピー"), 0, {300});
    // Half a second of work passes before the first file, so the window is up when fileRow looks.
    clock.advance(500ms);
    // refresh pushes the latest reports into the window before the file row is read.
    const auto fileRow = [&run] {
        run.refresh();
        ProgressDialog* window = shownRunWindow();
        return window ? window->findChild<QLabel*>(ProgressDialog::FileName)->text() : QString();
    };
    // A file whose 100 bytes are to be read back after they are written.
    run.fileBegins(QStringLiteral("A.MQV"), 100);
    run.report(100);
    EXPECT_EQ(fileRow(), QStringLiteral("A.MQV")) << "still written";
    // A report past the file's 100 written bytes means it is now being read back, so the row
    // changes.
    run.report(101);
    EXPECT_EQ(fileRow(), QStringLiteral("A.MQV を読み戻して確かめています"));
    run.fileEnds();
    // Begun without a read-back size, so the row keeps the bare file name at any count.
    run.fileBegins(QStringLiteral("B.MQV"));
    run.report(150);
    EXPECT_EQ(fileRow(), QStringLiteral("B.MQV")) << "a file that is not read back";
}

}  // namespace
}  // namespace zelvorn
