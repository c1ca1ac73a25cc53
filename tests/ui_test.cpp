// The question box, offscreen.

#include "platform/qt_message_box.h"
#include "tests/support/print_qstring.h"
#include "ui/qt_questions.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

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

const QString Yes = QStringLiteral("はい(&Y)");
const QString No = QStringLiteral("いいえ(&N)");
const QString Cancel = QStringLiteral("キャンセル");

using BoxAction = std::function<void(QMessageBox*)>;

BoxAction press(const QString& text) {
    return [text](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

BoxAction key(Qt::Key k) {
    return [k](QMessageBox* box) { QTest::keyClick(box, k); };
}

// Asks, checks the box that comes up, then acts on it. A box the action leaves open is failed and
// hidden, so ask() always returns.
Answer askAndAct(QuestionKind kind, const QString& text, const std::function<void(QMessageBox*)>& inspect,
                 const BoxAction& act) {
    QPointer<QMessageBox> acted;
    ModalWatch watch([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return false;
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
    return QtQuestions().ask(kind, text);
}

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
            EXPECT_EQ(box->text(), QStringLiteral("A.MQV は既にあります。\n置き換えますか？\n(1/2)"));
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << "file names may hold markup";
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            QStringList shown;
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString();
            }
            EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(k.buttons.begin(), k.buttons.end()));
        };
        std::vector<std::pair<QString, BoxAction>> actions;
        for (const QString& b : k.buttons) actions.emplace_back(b, press(b));
        actions.emplace_back(QStringLiteral("Enter"), key(Qt::Key_Return));
        actions.emplace_back(QStringLiteral("Esc"), key(Qt::Key_Escape));
        actions.emplace_back(QStringLiteral("close"), [](QMessageBox* box) { box->close(); });

        for (const auto& [what, act] : actions) {
            SCOPED_TRACE(what.toStdString());
            const Answer expected = answerOf.count(what)              ? answerOf.at(what)
                                    : what == QStringLiteral("Enter") ? k.onEnter
                                                                      : k.onClose;
            EXPECT_EQ(
                askAndAct(k.kind, QStringLiteral("A.MQV は既にあります。\r\n置き換えますか？\r(1/2)"), inspect, act),
                expected);
        }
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
