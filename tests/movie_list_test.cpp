#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <utility>

namespace zelvorn {
namespace {

// An index file of the given size whose marker is nowhere: an empty source name, silently.
QByteArray noMarker(int size = 128) { return testing::indexFile(0x20, 0x30, -1, {}, size); }

class MovieList : public ::testing::Test, public testing::FormFixture {
protected:
    // Start-up on c:\ (no base movie directory there, so after its two messages).
    Tool_Win& started() {
        drives.workIn(QStringLiteral("c:\\"));
        messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
        Tool_Win& f = form();
        f.Form_Load();
        messages.verify();
        return f;
    }
    Tool_Win& showSource(const QString& folder) {
        Tool_Win& f = started();
        // Setting the folder is what fills the list; the tests read rows only after it.
        f.Dir_Lb[0].setPath(folder);
        return f;
    }
    QStringList column(int c) {
        QStringList texts;
        // One text per row in display order, so a sort shows up directly in the result.
        for (int row = 0; row < form().ListView1.count(); ++row) texts << form().ListView1.subItem(row, c);
        return texts;
    }
};

TEST_F(MovieList, IndexFilesAreRowsAndAPairWithoutMovieFileIsSizeZero) {
    drives.writeFile(QStringLiteral("c:\\M\\M0002.MAI"), noMarker());
    drives.writeFile(QStringLiteral("c:\\M\\M0001.MAI"), noMarker());
    drives.writeSized(QStringLiteral("c:\\M\\M0001.MQV"), 2048 - 128);
    drives.writeFile(QStringLiteral("c:\\M\\m0003.mai"), noMarker());
    drives.writeSized(QStringLiteral("c:\\M\\m0003.MQV"), 100);
    Tool_Win& f = showSource(QStringLiteral("c:\\M"));
    // The files were written out of order, and the list shows them by name; the lowercase
    // m0003.mai gives no row.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("M0001.MAI"), QStringLiteral("M0002.MAI")}));
    // Column 2 counts index and movie bytes in KB: 128 + 1920 = 2048 bytes gives "02", while
    // M0002, with no movie file, shows "0".
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("02"), QStringLiteral("0")}));
    EXPECT_EQ(f.List_Count, 2);
    EXPECT_EQ(f.chk_Select.value(), 0);

    f.chk_mqv.setValue(1);
    // With chk_mqv on, a rebuild reports the missing movie file under the program's title and
    // drops that row.
    messages.expect(missingFile(QStringLiteral("c:\\M\\M0002.MQV")), Title);
    f.cmdInfo.click();
    messages.verify();
    EXPECT_EQ(column(0), QStringList{QStringLiteral("M0001.MAI")});
    EXPECT_EQ(f.List_Count, 1);
}

TEST_F(MovieList, InTheBaseMovieDirectoryTheMovieFilesComeFromTheMovieDataDirectory) {
    drives.writeFile(QStringLiteral("e:") + Base_Movie_Dir + QStringLiteral("\\A.MAI"), noMarker());
    // In the base movie directory the size comes from Movie_Data_Dir: 128 + 10112 = 10240 bytes
    // gives "10", so the 1-byte A.MQV beside the index is not used.
    drives.writeSized(QStringLiteral("e:") + Movie_Data_Dir + QStringLiteral("\\A.MQV"), 10240 - 128);
    drives.writeSized(QStringLiteral("e:") + Base_Movie_Dir + QStringLiteral("\\A.MQV"), 1);
    Tool_Win& f = showSource(QStringLiteral("c:\\"));
    f.Drive_Lb[0].setDrive(QStringLiteral("e:"));
    EXPECT_EQ(f.Side_Dir[0], Base_Movie_Dir);
    EXPECT_EQ(column(2), QStringList{QStringLiteral("10")});
}

TEST_F(MovieList, AFolderWithoutIndexFilesHasNoRowsAndTheButtonsStayOff) {
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), 10);
    Tool_Win& f = showSource(QStringLiteral("c:\\M"));
    EXPECT_EQ(f.ListView1.count(), 0);
    EXPECT_EQ(f.List_Count, 0);
    EXPECT_FALSE(f.cmdCopy.enabled() || f.cmd_mov.enabled() || f.cmd_del.enabled());
    // Clicking the empty list still sets a zero total and turns the three commands on.
    f.ListView1.click();
    EXPECT_EQ(f.lbl_Selectsize.caption(), QStringLiteral("00 KByte"));
    EXPECT_TRUE(f.cmdCopy.enabled() && f.cmd_mov.enabled() && f.cmd_del.enabled());
}

TEST_F(MovieList, SortsByTheClickedColumnsTextUntilTheNextRebuild) {
    const struct {
        const char* name;
        qint64 movieBytes;
    } pairs[] = {{"A.MAI", 999 * 1024 - 128}, {"B.MAI", 1024 * 1024 - 128}, {"C.MAI", 0}};
    for (const auto& p : pairs) {
        const QString index = QStringLiteral("c:\\M\\") + QLatin1String(p.name);
        drives.writeFile(index, noMarker());
        if (p.movieBytes) drives.writeSized(Mqv_Name_Func(index), p.movieBytes);
    }
    Tool_Win& f = showSource(QStringLiteral("c:\\M"));
    // 999 * 1024 bytes give "999", 1024 * 1024 bytes give "1,024", and C, with no movie file,
    // gives "0".
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("999"), QStringLiteral("1,024"), QStringLiteral("0")}));
    // The new order lasts only until the next rebuild, which puts the rows back in name order.
    f.ListView1.columnClick(3);
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("C.MAI"), QStringLiteral("B.MAI"), QStringLiteral("A.MAI")}));
    f.cmdInfo.click();
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("A.MAI"), QStringLiteral("B.MAI"), QStringLiteral("C.MAI")}));
}

TEST_F(MovieList, TheSelectionTotalCountsIndexFilesOfPairsWithoutMovieFile) {
    drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), noMarker(1000));
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), 2000000);
    drives.writeFile(QStringLiteral("c:\\M\\B.MAI"), noMarker(1000));
    drives.writeFile(QStringLiteral("c:\\M\\C.MAI"), noMarker(1000));
    Tool_Win& f = showSource(QStringLiteral("c:\\M"));
    f.ListView1.setSelected(0, true);
    f.ListView1.setSelected(1, true);
    // Rows 0 and 1 are A and B. The total is 1000 + 2000000 bytes for A plus 1000 for B's lone
    // index file, 2002000 bytes, which in whole KB is 1955, shown as "1,955".
    EXPECT_EQ(f.Select_Count_Func(), 2);
    f.ListView1.click();
    EXPECT_EQ(f.lbl_Selectsize.caption(), QStringLiteral("1,955 KByte"));
    EXPECT_EQ(f.chk_Select.value(), 1);

    f.chk_mqv.setValue(1);
    // The same chk_mqv check runs on a click in the list, naming the selected pair that lacks its
    // movie file.
    messages.expect(missingFile(QStringLiteral("c:\\M\\B.MQV")), Title);
    f.ListView1.click();
}

// The guard box stands for a selection the user made in this list: a list filled anew, by 更新,
// another folder or another drive, turns it off, and コピー, 移動 and 削除 with it.
TEST_F(MovieList, AListFilledAnewTurnsTheGuardAndTheCommandsOff) {
    drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), noMarker());
    drives.writeFile(QStringLiteral("c:\\N\\B.MAI"), noMarker());
    Tool_Win& f = showSource(QStringLiteral("c:\\M"));
    const std::pair<const char*, std::function<void()>> refills[] = {
        {"更新", [&f] { f.cmdInfo.click(); }},
        {"another folder", [&f] { f.Dir_Lb[0].setPath(QStringLiteral("c:\\N")); }},
        {"another drive", [&f] { f.Drive_Lb[0].setDrive(QStringLiteral("e:")); }},
    };
    for (const auto& [how, refill] : refills) {
        // Each round first makes a selection so that the commands are on before the refill.
        f.ListView1.setSelected(0, true);
        f.ListView1.click();
        ASSERT_TRUE(f.cmdCopy.enabled() && f.cmd_mov.enabled() && f.cmd_del.enabled()) << how;
        refill();
        EXPECT_EQ(f.chk_Select.value(), 0) << how;
        EXPECT_FALSE(f.cmdCopy.enabled() || f.cmd_mov.enabled() || f.cmd_del.enabled()) << how;
    }
}

TEST_F(MovieList, MoreThan32767PairsStopAtTheLimitWithAnOverflow) {
    const QString first = drives.hostPath(QStringLiteral("c:\\M\\I00000.MAI"));
    drives.writeFile(QStringLiteral("c:\\M\\I00000.MAI"), noMarker());
    for (int i = 1; i <= 32767; ++i) {
        const QString name = drives.hostPath(QStringLiteral("c:\\M\\I%1.MAI").arg(i, 5, 10, QLatin1Char('0')));
        // A hard link where the host allows it, otherwise a copy; either way there are 32768
        // identical index files in all.
        ASSERT_TRUE(QFile::link(first, name) || QFile::copy(first, name));
    }
    Tool_Win& f = started();
    // Loading stops with this overflow message and keeps 32767 rows, the largest int16_t, although
    // 32768 index files exist.
    messages.expect(QStringLiteral("ｴﾗｰ番号 6 ListView_list(0) でｴﾗｰが発生しました。\rOverflow"), Error);
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    EXPECT_EQ(f.ListView1.count(), 32767);
    EXPECT_EQ(f.List_Count, 32767);
    EXPECT_EQ(f.chk_Select.value(), 0);
}

// A worn card that cannot read an index file past its header: that row shows as a damaged index
// file does, with no source name and one message, and the rows after it are read as ever.
TEST_F(MovieList, AnIndexFileThatCannotBeReadPartwayIsToldOnceAndTheListGoesOn) {
    for (const char* name : {"M0001", "M0002", "M0003"}) {
        drives.writeFile(QStringLiteral("c:\\M\\%1.MAI").arg(QLatin1String(name)),
                         testing::indexFile(0x0120, 0x0125, 0x011F, QByteArray(name + 1)));
        drives.writeSized(QStringLiteral("c:\\M\\%1.MQV").arg(QLatin1String(name)), 1024);
    }
    Tool_Win& f = started();
    // The header's first number is read; the second read fails.
    fileSystem.failStepOn(testing::Step::ReadAt, EIO, "M0002.MAI", 1);
    // The expected text is the one File_Module builds for get_data2() from the read error on that
    // file.
    const Failure worn = readError(QStringLiteral("c:\\M\\M0002.MAI"));
    messages.expect(File_Module::errorText(QStringLiteral("get_data2()"), worn), Error);
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    messages.verify();
    EXPECT_EQ(column(0),
              (QStringList{QStringLiteral("M0001.MAI"), QStringLiteral("M0002.MAI"), QStringLiteral("M0003.MAI")}));
    // The last argument of indexFile is each name without its M, so "0001" and "0003" show in
    // column 1, while the worn M0002 row shows none.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("0001"), QString(), QStringLiteral("0003")}));
    EXPECT_EQ(f.List_Count, 3);
}

}  // namespace
}  // namespace zelvorn
