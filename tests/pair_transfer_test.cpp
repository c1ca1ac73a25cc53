// コピー and 移動 over whole pairs, through the window's routines, on real files.

#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "transfer/operation_result.h"

#include <gtest/gtest.h>
#include <QFile>

namespace zelvorn {
namespace {

using testing::Step;

const QString CardIndex = QStringLiteral("e:") + Base_Movie_Dir;
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir;
const QString Copying = QStringLiteral("ファイルのコピー中です。");
const QString Moving = QStringLiteral("ファイルの移動中です。");
const QString Ended = QStringLiteral("終了しました。");
const QString Continue = QStringLiteral("引き続き処理を行いますか");
const QString Cancelled = QStringLiteral("ユーザーによるキャンセルのため処理を中断します。");
const QString Refreshed = QStringLiteral("not refreshed");

QString counted(const QString& text, int k, int n) { return text + QStringLiteral("( %1 / %2 )").arg(k).arg(n); }

class PairTransfer : public ::testing::Test, public testing::FormFixture {
protected:
    // A pair in folder: an index file and a movie file whose bytes tell them apart.
    void writePair(const QString& folder, const QString& base, int movieSize = 3000) {
        const QString movieFolder =
            folder == QStringLiteral("c:") + Base_Movie_Dir ? QStringLiteral("c:") + Movie_Data_Dir : folder;
        drives.writeFile(folder + QLatin1Char('\\') + base + QStringLiteral(".MAI"),
                         testing::indexFile(0x120, 0x124, 0x11F, base.toLatin1()));
        drives.writeFile(movieFolder + QLatin1Char('\\') + base + QStringLiteral(".MQV"),
                         QByteArray(movieSize, base.at(0).toLatin1()));
    }
    QByteArray contents(const QString& drivePath) {
        QFile f(drives.hostPath(drivePath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // c: and e: both hold the card folders; the source side shows sourceFolder, the destination
    // side the card (cardOn) or e:\MOV. Rows whose names are given are selected.
    Tool_Win& ready(const QString& sourceFolder, bool cardOn, const QStringList& selected) {
        drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        drives.makeDir(CardIndex);
        drives.makeDir(CardMovie);
        drives.makeDir(QStringLiteral("e:\\MOV"));
        drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = form();
        f.Form_Load();
        f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
        if (!cardOn) f.Dir_Lb[1].setPath(QStringLiteral("e:\\MOV"));
        f.Dir_Lb[0].setPath(sourceFolder);
        for (int row = 0; row < f.List_Count; ++row)
            f.ListView1.setSelected(row, selected.contains(f.ListView1.text(row).chopped(4)));
        f.ListView1.click();
        QObject::connect(&f.lbl_sts, &Control::changed, [this, &f] { statuses << f.lbl_sts.caption(); });
        f.lbl_DrvFsize.setCaption(Refreshed);
        return f;
    }
    bool refreshed() { return form().lbl_DrvFsize.caption() != Refreshed; }
    void expectCopies(const QStringList& names) {
        for (const QString& n : names) {
            progress.expect(n + QStringLiteral(".MAI"), testing::indexFile(0x120, 0x124, 0x11F, n.toLatin1()).size());
            progress.expect(n + QStringLiteral(".MQV"), 3000);
        }
    }

    QStringList statuses;
};

TEST_F(PairTransfer, ACopyToTheCardPutsEachHalfInItsDeviceFolderAndRefreshes) {
    writePair(QStringLiteral("c:"), QStringLiteral("A"));
    writePair(QStringLiteral("c:"), QStringLiteral("B"));
    Tool_Win& f = ready(QStringLiteral("c:\\"), true, {QStringLiteral("A"), QStringLiteral("B")});
    expectCopies({QStringLiteral("A"), QStringLiteral("B")});

    f.cmdCopy.click();

    for (const char* base : {"A", "B"}) {
        const QString n = QLatin1String(base);
        EXPECT_EQ(contents(CardIndex + QLatin1Char('\\') + n + QStringLiteral(".MAI")),
                  contents(QStringLiteral("c:\\") + n + QStringLiteral(".MAI")));
        EXPECT_EQ(contents(CardMovie + QLatin1Char('\\') + n + QStringLiteral(".MQV")), QByteArray(3000, base[0]));
        EXPECT_TRUE(drives.exists(QStringLiteral("c:\\") + n + QStringLiteral(".MQV"))) << "a copy keeps its source";
    }
    EXPECT_EQ(statuses, (QStringList{counted(Copying, 1, 2), counted(Copying, 2, 2), Ended}));
    EXPECT_TRUE(refreshed());
}

TEST_F(PairTransfer, AMoveFromTheBaseDirectoryToAPlainFolderTakesTheMovieFromItsDataFolder) {
    writePair(QStringLiteral("c:") + Base_Movie_Dir, QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:") + Base_Movie_Dir, false, {QStringLiteral("A")});

    f.cmd_mov.click();

    EXPECT_EQ(contents(QStringLiteral("e:\\MOV\\A.MQV")), QByteArray(3000, 'A'));
    EXPECT_TRUE(drives.exists(QStringLiteral("e:\\MOV\\A.MAI")));
    EXPECT_FALSE(drives.exists(QStringLiteral("c:") + Movie_Data_Dir + QStringLiteral("\\A.MQV")));
    EXPECT_FALSE(drives.exists(QStringLiteral("c:") + Base_Movie_Dir + QStringLiteral("\\A.MAI")));
    EXPECT_EQ(statuses, (QStringList{counted(Moving, 1, 1), Ended}));
    EXPECT_TRUE(refreshed());
    EXPECT_EQ(f.List_Count, 0) << "the refreshed list no longer holds the moved pair";
}

TEST_F(PairTransfer, APairWithoutMovieFileIsCountedAndSkipped) {
    for (const char* base : {"A", "B", "C"}) writePair(QStringLiteral("c:\\M"), QLatin1String(base));
    QFile::remove(drives.hostPath(QStringLiteral("c:\\M\\B.MQV")));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    expectCopies({QStringLiteral("A"), QStringLiteral("C")});

    f.cmdCopy.click();

    EXPECT_EQ(statuses, (QStringList{counted(Copying, 1, 3), counted(Copying, 2, 3), counted(Copying, 3, 3), Ended}));
    EXPECT_TRUE(drives.exists(CardMovie + QStringLiteral("\\C.MQV")));
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\B.MAI")));
    EXPECT_TRUE(refreshed());
}

TEST_F(PairTransfer, TheChecksBeforeARunStopItWithTheirMessageOrSilently) {
    writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {});
    // Nothing selected: a run that transfers nothing, ends and refreshes.
    f.cmdCopy.click();
    EXPECT_EQ(statuses, QStringList{Ended});
    EXPECT_TRUE(refreshed());

    // Both sides on one folder, by its name or by another letter for it.
    f.Drive_Lb[1].setDrive(QStringLiteral("c:"));
    f.Dir_Lb[1].setPath(QStringLiteral("c:\\M"));
    for (int row = 0; row < f.List_Count; ++row) f.ListView1.setSelected(row, true);
    f.ListView1.click();
    messages.expect(QStringLiteral("転送先のドライブまたはディレクトリを変更してください"), Title);
    f.cmdCopy.click();
    messages.verify();

    // Too little space comes first.
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), int64_t{1} << 42);
    f.ListView1.click();
    messages.expect(QStringLiteral("空容量が足りません"), Title);
    f.cmd_mov.click();
    messages.verify();
    EXPECT_EQ(statuses, QStringList{Ended}) << "no run started";
}

TEST_F(PairTransfer, TheSameFolderUnderAnotherLetterIsTheSameLocation) {
    testing::FormFixture two("ce");
    two.drives.makeDir(QStringLiteral("c:\\M"));
    DriveTable table = DriveTable::fromEntries(
        QStringLiteral("c=%1;e=%2")
            .arg(two.drives.hostPath(QStringLiteral("c:\\")), two.drives.hostPath(QStringLiteral("c:\\M"))),
        nullptr);
    table.setWorkingDirectory(two.drives.hostPath(QStringLiteral("c:\\")));
    Tool_Win f({table, two.messages, two.programEnd, two.fileSystem, two.questions, two.progress});
    two.messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    f.Form_Load();
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.chk_Select.setValue(1);
    two.messages.expect(QStringLiteral("転送先のドライブまたはディレクトリを変更してください"), Title);
    f.cmdCopy.click();
}

TEST_F(PairTransfer, FreeSpaceThatCannotBeReadStopsTheRunBeforeAnyFile) {
    writePair(QStringLiteral("c:\\M"), QStringLiteral("A"));
    Tool_Win& f = ready(QStringLiteral("c:\\M"), true, {QStringLiteral("A")});
    drives.eject('e');
    messages.expect(NotReady, Error);
    f.cmdCopy.click();
    EXPECT_TRUE(statuses.isEmpty());
    drives.insert('e');
    EXPECT_FALSE(drives.exists(CardIndex + QStringLiteral("\\A.MAI")));
}

}  // namespace
}  // namespace zelvorn
