// The real main window, offscreen.

#include "app/widgets/main_window.h"
#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zelvorn {
namespace {

class MainWindowTest : public ::testing::Test, public testing::FormFixture {
protected:
    MainWindow& window() {
        if (!window_) {
            drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
            window_ = std::make_unique<MainWindow>(form());
            form().Form_Load();
            window_->show();
        }
        return *window_;
    }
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
    EXPECT_EQ(find<QPushButton>("cmd_mkdir")->text(), QStringLiteral("新規\n作成"));
    EXPECT_EQ(find<QPushButton>("cmdCopy")->text(), QStringLiteral("コピー"));
    EXPECT_TRUE(find<QAbstractButton>("Chk_ClieDir_0")->isChecked());
    EXPECT_TRUE(find<QAbstractButton>("Chk_ClieDir_1")->isChecked());
    EXPECT_FALSE(find<QPushButton>("cmdCopy")->isEnabled());
    EXPECT_TRUE(find<QLabel>("lbl_sts")->text().isEmpty());
    QStringList menus;
    for (QAction* a : window().menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル"), QStringLiteral("設定"), QStringLiteral("ヘルプ")}));
}

TEST_F(MainWindowTest, OnlyTheSourceBaseDirectoryButtonHasAToolTip) {
    EXPECT_EQ(find("Chk_ClieDir_0")->toolTip(), QStringLiteral("CLIEの基本ディレクトリを指定します"));
    EXPECT_TRUE(find("Chk_ClieDir_1")->toolTip().isEmpty());
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName) {
    for (const char* name :
         {"lbl_src", "lbl_dist", "Drive_Lb_0", "Drive_Lb_1", "Dir_Lb_0", "Dir_Lb_1", "File_Lb_1", "Chk_ClieDir_0",
          "Chk_ClieDir_1", "cmdCopy", "cmd_mov", "cmd_del", "cmdInfo", "cmd_mkdir", "cmd_Close", "ListView1", "Label4",
          "lbl_Selectsize", "Label3", "lbl_DrvFsize", "chk_mqv", "chk_Select", "lbl_sts", "lb_arrow"}) {
        if (QWidget* w = find(name)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
        }
    }
    EXPECT_EQ(find("cmd_mkdir")->accessibleName(), QStringLiteral("新規作成"));
    EXPECT_EQ(find("Drive_Lb_1")->accessibleName(), QStringLiteral("転送先 ドライブ"));
}

TEST_F(MainWindowTest, IsFixedInSize) {
    const QSize size = window().size();
    EXPECT_EQ(window().minimumSize(), size);
    EXPECT_EQ(window().maximumSize(), size);
    EXPECT_EQ(window().centralWidget()->size(), QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));
}

TEST_F(MainWindowTest, CloseEndsTheProgramAndTheToggleButtonFollowsItsValue) {
    QTest::mouseClick(find<QPushButton>("cmd_Close"), Qt::LeftButton);
    EXPECT_EQ(programEnd.ended, 1);
    auto* toggle = find<QAbstractButton>("Chk_ClieDir_0");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(form().Chk_ClieDir[0].value(), 0);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(form().Dir_Lb[0].path(), QStringLiteral("c:") + Base_Movie_Dir) << "turning it off stays put";
}

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
