// The program as main() wires it, from its command line down to the disk: the same services, the
// window's logic and its runs over temporary drives, with the real boxes and progress window.

#include "app/program_services.h"
#include "app/tool_win.h"
#include "movies/movie_pairs.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/index_file.h"
#include "tests/support/modal_watch.h"
#include "tests/support/print_qstring.h"
#include "tests/support/temp_drives.h"
#include "ui/progress_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace zelvorn {
namespace {

const QString Source = QStringLiteral("c:\\M");
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir + QStringLiteral("\\A.MQV");

// c:\M holds pair A, e: is a card with its two folders; the window shows c:\M with A selected, and
// the card's folders as the destination. Any message box is a failure, and is closed.
class ProgramRoute {
public:
    ProgramRoute(const QStringList& arguments, qint64 movieBytes) {
        drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        drives.makeDir(QStringLiteral("e:") + Base_Movie_Dir);
        drives.makeDir(QStringLiteral("e:") + Movie_Data_Dir);
        drives.workIn(QStringLiteral("c:\\"));
        drives.writeFile(Source + QStringLiteral("\\A.MAI"), testing::indexFile(0x120, 0x124, 0x11F, "A"));
        drives.writeSized(Source + QStringLiteral("\\A.MQV"), movieBytes);
        files.pretendFat(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))));
        program = std::make_unique<ProgramServices>(QStringList{QStringLiteral("zelvorn")} + arguments, drives.table(),
                                                    files);
        form = std::make_unique<Tool_Win>(program->services());
        form->Form_Load();
        form->Drive_Lb[1].setDrive(QStringLiteral("e:"));
        form->Dir_Lb[0].setPath(Source);
        form->ListView1.setSelected(0, true);
        form->ListView1.click();
    }

    testing::TempDrives drives;
    testing::FaultyFileSystem files;
    std::unique_ptr<ProgramServices> program;
    std::unique_ptr<Tool_Win> form;
    QStringList boxes;  // the texts of message boxes that showed
    // Watches for the modal windows; step sees every other one.
    std::unique_ptr<testing::ModalWatch> watch(std::function<bool(QWidget*)> step = {}) {
        return std::make_unique<testing::ModalWatch>([this, step](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                boxes << box->text();
                box->close();
                return false;
            }
            return step && step(w);
        });
    }
};

// The read-back setting travels from the command line through the program's services to the
// engine, which reads both halves back from the card or neither.
TEST(ProgramRoute, ACopyOntoACardIsReadBackUnlessTheCommandLineSaysNot) {
    const struct {
        QStringList arguments;
        int readBacks;
    } cases[] = {
        {.arguments = {}, .readBacks = 2},
        {.arguments = {QStringLiteral("--no-read-back")}, .readBacks = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ProgramRoute route(c.arguments, 3000);
        const auto watch = route.watch();

        route.form->cmdCopy.click();

        EXPECT_EQ(route.boxes, QStringList());
        EXPECT_EQ(route.files.calls(testing::Step::OpenForReadingBack), c.readBacks);
        EXPECT_EQ(route.drives.contents(CardMovie), QByteArray(3000, '\0'));
        EXPECT_EQ(route.form->lbl_sts.caption(), QStringLiteral("終了しました。"));
    }
}

// A movie file slow to read back keeps the run's window up while it is read: its file row says so.
TEST(ProgramRoute, TheProgressWindowsFileRowSaysWhenTheCardsCopyIsReadBack) {
    ProgramRoute route({}, qint64{10} << 20);
    route.files.slowData(std::chrono::milliseconds(50));  // at least half a second of reading back
    QStringList rows;
    const auto watch = route.watch([&rows](QWidget* w) {
        auto* dialog = qobject_cast<ProgressDialog*>(w);
        auto* row = dialog ? dialog->findChild<QLabel*>(ProgressDialog::FileName) : nullptr;
        if (row && (rows.isEmpty() || rows.last() != row->text())) rows << row->text();
        return false;
    });

    route.form->cmdCopy.click();

    EXPECT_EQ(route.boxes, QStringList());
    EXPECT_TRUE(rows.contains(QStringLiteral("A.MQV を読み戻して確かめています")))
        << rows.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(route.drives.contents(CardMovie).size(), qint64{10} << 20);
}

// The program ends under a copy, its window up: the copy stops, nobody is asked or told anything,
// the click's handler returns only once the copy's work has, and no half of the pair is left.
TEST(ProgramRoute, EndingTheProgramInTheMiddleOfACopyStopsItAndLeavesNothingHalf) {
    ProgramRoute route({}, qint64{10} << 20);
    route.files.slowData(std::chrono::milliseconds(50));  // seconds of copying
    bool ended = false;
    const auto watch = route.watch([&](QWidget* w) {
        if (!qobject_cast<ProgressDialog*>(w)) return false;
        route.program->services().programEnd.endProgram();
        ended = true;
        return true;
    });

    // Clicked from the program's own event loop, which the end leaves once the click's handler returns.
    QStringList journal;
    QTimer::singleShot(0, [&] {
        route.form->cmdCopy.click();
        journal = route.files.journal(QFile::encodeName(route.drives.hostPath(QStringLiteral("e:\\"))));
    });
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(ended);
    EXPECT_EQ(route.boxes, QStringList());
    EXPECT_FALSE(route.drives.exists(CardMovie));
    EXPECT_FALSE(route.drives.exists(QStringLiteral("e:") + Base_Movie_Dir + QStringLiteral("\\A.MAI")));
    EXPECT_EQ(route.drives.contents(Source + QStringLiteral("\\A.MQV")).size(), qint64{10} << 20);
    for (const QString& folder : {Base_Movie_Dir, Movie_Data_Dir})
        EXPECT_EQ(QDir(route.drives.hostPath(QStringLiteral("e:") + folder))
                      .entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot),
                  QStringList())
            << "a staged copy left in " << folder.toStdString();
    EXPECT_EQ(route.files.journal(QFile::encodeName(route.drives.hostPath(QStringLiteral("e:\\")))), journal)
        << "the copy's work went on after the handler returned";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace zelvorn
