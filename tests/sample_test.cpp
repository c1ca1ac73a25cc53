// The sample that scripts/run.sh --sample starts Zelvorn on: a computer folder of movie pairs and an
// empty card, as the window shows them.

#include "sample/sample.h"
#include "movies/index_reader.h"
#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zelvorn {
namespace {

using sample::makeSample;
using sample::sampleMovies;

class Sample : public ::testing::Test, public testing::FormFixture {
protected:
    // The sample in a folder of its own, and the window's logic on the drive table it gives,
    // started from the card as scripts/run.sh starts it.
    Tool_Win& started() {
        QString problem;
        const std::optional<QString> table = makeSample(root.path(), &problem);
        EXPECT_TRUE(table) << problem.toStdString();
        QStringList problems;
        drives.table() = DriveTable::fromEntries(table.value_or(QString()), drives.files(), &problems);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        drives.table().setWorkingDirectory(root.filePath(QStringLiteral("card")));
        form().Form_Load();
        return form();
    }

    QTemporaryDir root;
};

TEST_F(Sample, StartsOnTheEmptyCardWithoutAMessageAndListsTheMoviesOneDriveAway) {
    Tool_Win& f = started();
    messages.verify();  // no message: c: has the card's movie folders
    for (int side : {0, 1}) {
        EXPECT_EQ(f.Side_Drive[side], QStringLiteral("c:"));
        EXPECT_EQ(f.Side_Dir[side], Base_Movie_Dir) << side;
        EXPECT_EQ(f.Chk_ClieDir[side].value(), 1) << side;
    }
    EXPECT_EQ(f.List_Count, 0);
    EXPECT_TRUE(f.File_Lb[1].entries().isEmpty());

    f.Drive_Lb[0].setDrive(QStringLiteral("d:"));

    EXPECT_EQ(f.Side_Dir[0], QStringLiteral("\\"));
    ASSERT_EQ(f.List_Count, int(sampleMovies().size()));
    for (int row = 0; row < f.List_Count; ++row) {
        const sample::SampleMovie& movie = sampleMovies()[size_t(row)];
        SCOPED_TRACE(movie.name.toStdString());
        EXPECT_EQ(f.ListView1.subItem(row, 0), movie.name + QStringLiteral(".MAI"));
        // The reader gives back what was written, Japanese and half-width katakana alike.
        EXPECT_EQ(f.ListView1.subItem(row, 1), movie.sourceName);
        if (movie.movieBytes == 0)
            EXPECT_EQ(f.ListView1.subItem(row, 2), QStringLiteral("0"));
        else
            EXPECT_NE(f.ListView1.subItem(row, 2), QStringLiteral("0"));
    }
}

TEST_F(Sample, IsWrittenOnlyIntoAnEmptyFolderThatADriveTableCanName) {
    QTemporaryDir parent;
    QString problem;
    const QString used = parent.filePath(QStringLiteral("used"));
    ASSERT_TRUE(QDir().mkpath(used + QStringLiteral("/mine")));
    EXPECT_FALSE(makeSample(used, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("not an empty folder"))) << problem.toStdString();
    EXPECT_EQ(QDir(used).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("mine")});

    EXPECT_FALSE(makeSample(parent.filePath(QStringLiteral("a;b")), &problem));
    EXPECT_FALSE(QFileInfo::exists(parent.filePath(QStringLiteral("a;b"))));

    // A folder that is not there yet is made.
    EXPECT_TRUE(makeSample(parent.filePath(QStringLiteral("new/sample")), &problem)) << problem.toStdString();
}

}  // namespace
}  // namespace zelvorn
