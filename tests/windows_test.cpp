// The new-directory dialog, offscreen.

#include "platform/qt_message_box.h"
#include "tests/support/print_qstring.h"
#include "ui/fm_mkdir.h"
#include "ui/qt_questions.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zelvorn {
namespace {

// Hands the active modal widget (or null) to step every 10 ms, in whatever event loop is running,
// until step says it is done or the watch goes out of scope.
class ModalWatch {
public:
    explicit ModalWatch(std::function<bool(QWidget*)> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (step_(QApplication::activeModalWidget())) timer_.stop();
        });
        timer_.start(10);
    }

private:
    std::function<bool(QWidget*)> step_;
    QTimer timer_;
};

template <typename W = QWidget>
W* child(const QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types text as key presses, Japanese too (QTest::keyClicks takes Latin-1 only).
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct Placed {
    const char* name;
    int left, top, width, height;  // twips
};

void expectPlaced(const QWidget* window, std::initializer_list<Placed> controls) {
    for (const Placed& p : controls) {
        if (const QWidget* w = child(window, p.name)) {
            EXPECT_EQ(w->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15)) << p.name;
        }
    }
}

void expectFixedDialogWithoutOwner(const QWidget* window, QSize client) {
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->size(), client);
    EXPECT_EQ(window->minimumSize(), client);
    EXPECT_EQ(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// fm_mkDir

const QString MkDirTitle = QStringLiteral("ディレクトリの作成");
const QString MkDirPrompt = QStringLiteral("ディレクトリ名を入力して下さい。");

TEST(fm_mkDir, LoadsEmptyWithTheFocusInTheBoxAndNoButtonThatEnterOrEscPresses) {
    ParamFile param;
    param.mkdir_name = QStringLiteral("left from before");
    fm_mkDir dialog(param);
    EXPECT_TRUE(param.mkdir_name.isEmpty()) << "loading empties the name";
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), MkDirTitle);
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    expectFixedDialogWithoutOwner(&dialog, {fm_mkDir::ClientWidth, fm_mkDir::ClientHeight});
    EXPECT_EQ(dialog.size(), QSize(2745 / 15, 1395 / 15));
    expectPlaced(&dialog, {{"Label1", 120, 120, 2535, 255},
                           {"txt_mkdir", 180, 420, 2415, 315},
                           {"cmd_Set", 360, 960, 1095, 375},
                           {"cmd_cancel", 1500, 960, 1095, 375}});

    if (auto* label = child<QLabel>(&dialog, "Label1")) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "the prompt is cut off";
    }
    auto* box = child<QLineEdit>(&dialog, "txt_mkdir");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), box);
    const std::pair<const char*, QString> captions[] = {
        {"fm_mkDir", MkDirTitle},
        {"Label1", MkDirPrompt},
        {"txt_mkdir", MkDirPrompt},  // the box is named by the label above it
        {"cmd_Set", QStringLiteral("設定")},
        {"cmd_cancel", QStringLiteral("キャンセル")},
    };
    for (const auto& [name, caption] : captions) {
        const QWidget* w = name == QLatin1String("fm_mkDir") ? &dialog : child(&dialog, name);
        if (!w) continue;
        EXPECT_EQ(w->accessibleName(), caption) << name;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            EXPECT_EQ(label->text(), caption);
        }
        if (auto* button = qobject_cast<const QPushButton*>(w)) {
            EXPECT_EQ(button->text(), caption);
            EXPECT_FALSE(button->isDefault()) << name;
            EXPECT_FALSE(button->autoDefault()) << name << ": Enter would press it once it has the focus";
        }
    }

    // Tab goes from the box to 設定 to キャンセル.
    QStringList order;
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
    const auto press = [](const char* name) {
        return [name](QDialog* d) {
            if (auto* b = child<QPushButton>(d, name)) b->click();
        };
    };
    // Enter in the box and on each button leaves the dialog open; the watch then closes it.
    const Act enterEverywhere = [](QDialog* d) {
        for (const char* name : {"txt_mkdir", "cmd_Set", "cmd_cancel"})
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QWidget* w = child(d, name);
                if (!w) continue;
                w->setFocus();
                QTest::keyClick(w, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
    };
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
        {"the close button", QStringLiteral("MQV"), [](QDialog* d) { d->close(); }, QString(), false},
        {"Esc", QStringLiteral("MQV"), [](QDialog* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); }, QString(),
         false},
        {"Enter", QStringLiteral("MQV"), enterEverywhere, QString(), true},
    };
    // One block across the openings, as the window keeps it: each opening starts from an empty box
    // whatever the one before left there.
    ParamFile param;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QPointer<QDialog> acted;
        bool stayedOpen = false;
        ModalWatch watch([&](QWidget* w) {
            auto* dialog = qobject_cast<fm_mkDir*>(w);
            if (!dialog) return false;
            if (dialog == acted) {
                stayedOpen = true;
                dialog->close();
                return true;
            }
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
        QtQuestions().fm_mkDir(param);
        EXPECT_EQ(param.mkdir_name, c.name);
        EXPECT_EQ(stayedOpen, c.staysOpen);
    }
}

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new zelvorn::NoButtonIconStyle);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
