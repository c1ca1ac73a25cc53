// The real message box, program end and program icon, offscreen.

#include "ui/qt_message_box.h"
#include "ui/qt_program_end.h"
#include "ui/qt_program_icon.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace zelvorn {
namespace {

// Runs inspect on the next modal dialog once it is up, then presses the button with the given
// text; the dialog is closed whatever the inspection found, so exec() always returns.
void whenModal(std::function<void(QMessageBox*)> inspect, QString press) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        inspect(box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << press.toStdString();
        box->reject();
    });
    timer->start();
}

TEST(QtMessageBox, ShowsTitleAndTextWithoutIconsAndALoneCarriageReturnAsALineBreak) {
    QtMessageBox messages;
    whenModal(
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("ｴﾗｰ"));
            EXPECT_EQ(box->text(), QStringLiteral("ｴﾗｰ番号 5 x() でｴﾗｰが発生しました。\nD"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_TRUE(box->buttons().front()->icon().isNull());
        },
        QStringLiteral("OK"));
    EXPECT_EQ(messages.show(QStringLiteral("ｴﾗｰ番号 5 x() でｴﾗｰが発生しました。\rD"), QStringLiteral("ｴﾗｰ"),
                            MessageButtons::Ok),
              MessageAnswer::Ok);
}

TEST(QtMessageBox, YesNoGivesTheAnswerPressed) {
    QtMessageBox messages;
    for (const auto& [button, answer] : {std::pair{QStringLiteral("はい(&Y)"), MessageAnswer::Yes},
                                         std::pair{QStringLiteral("いいえ(&N)"), MessageAnswer::No}}) {
        whenModal([](QMessageBox* box) { EXPECT_EQ(box->buttons().size(), 2); }, button);
        EXPECT_EQ(
            messages.show(QStringLiteral("引き続き処理を行いますか"), QStringLiteral("Zelvorn"), MessageButtons::YesNo),
            answer);
    }
}

TEST(QtProgramEnd, EndsTheEventLoopWhileAnotherWindowIsOpen) {
    QWidget main, other;
    main.show();
    other.show();
    QTimer::singleShot(0, [] { QtProgramEnd().endProgram(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The icon is compiled in as SVG: without its resource or the SVG icon engine it draws nothing.
TEST(ProgramIcon, DrawsTheCardAtEverySizeAWindowAsksFor) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the cut corner";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the middle";
    }
}

}  // namespace
}  // namespace zelvorn
