#include "platform/drive_table.h"
#include "platform/host_files.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/model_file_system.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/temp_drives.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zelvorn {
namespace {

TEST(DriveTable, EntriesBecomeDrivesAndMalformedOnesAreReportedAndSkipped) {
    QStringList problems;
    PosixFileSystem files;
    const DriveTable table = DriveTable::fromEntries(
        QStringLiteral("e=/media/me/CARD; C=/home/me;;nonsense;f=relative/folder;e=/twice;=/x;gg=/y"), files,
        &problems);
    ASSERT_EQ(table.drives().size(), 2u);
    EXPECT_EQ(table.drives()[0].letter, QLatin1Char('c'));
    EXPECT_EQ(table.drives()[0].folder, QStringLiteral("/home/me"));
    EXPECT_EQ(table.drives()[1].text(), QStringLiteral("e: [CARD]"));
    ASSERT_EQ(problems.size(), 5);
    for (const QString& p : problems)
        EXPECT_TRUE(p.startsWith(QStringLiteral("ZELVORN_DRIVES: entry \""))) << p.toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("nonsense")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("given twice")));
    EXPECT_FALSE(table.followsMounts()) << "a table that the user gives stays as given";
}

// "c=/ d=/media/me/A": each drive's letter and folder.
QString letters(const DriveTable& t) {
    QString s;
    for (const Drive& d : t.drives()) s += QString(d.letter) + QLatin1Char('=') + d.folder + QLatin1Char(' ');
    return s.trimmed();
}

TEST(DriveTable, MountedVolumesTakeLettersFromDAndKeepThemWhileMounted) {
    PosixFileSystem files;
    const DriveTable first = DriveTable::fromVolumes(files, {"/media/me/B", "/media/me/A", "/mnt/x"}, nullptr);
    EXPECT_EQ(letters(first), QStringLiteral("c=/ d=/media/me/A e=/media/me/B f=/mnt/x"));
    // A is taken out and C put in: B keeps e:, C takes the free d:.
    const DriveTable second = DriveTable::fromVolumes(files, {"/media/me/B", "/mnt/x", "/media/me/C"}, &first);
    EXPECT_EQ(letters(second), QStringLiteral("c=/ d=/media/me/C e=/media/me/B f=/mnt/x"));
}

// A card pulled from under a side keeps its letter while the side is on it: a card put in meanwhile
// would otherwise take the letter, and the side's folder and movie list would silently name it.
TEST(DriveTable, ALetterASideIsOnWaitsForItsCardWhileTheSideStays) {
    const struct {
        QStringList volumes;
        const char* inUse;
        const char* expected;
    } steps[] = {
        {{"/m/A", "/m/B"}, "cd", "c=/ d=/m/A e=/m/B"},
        {{"/m/B", "/m/C"}, "cd", "c=/ e=/m/B f=/m/C"},                                // A pulled: C does not take d:
        {{"/m/B", "/m/C", "/m/D"}, "cd", "c=/ e=/m/B f=/m/C g=/m/D"},                 // nor does the next card
        {{"/m/A", "/m/B", "/m/C", "/m/D"}, "cd", "c=/ d=/m/A e=/m/B f=/m/C g=/m/D"},  // A back: d:
        {{"/m/B", "/m/C", "/m/D"}, "ce", "c=/ e=/m/B f=/m/C g=/m/D"},
        {{"/m/B", "/m/C", "/m/D", "/m/E"}, "ce", "c=/ d=/m/E e=/m/B f=/m/C g=/m/D"},  // no side on d:
    };
    DriveTable table;
    PosixFileSystem files;
    for (const auto& step : steps) {
        table = DriveTable::fromVolumes(files, step.volumes, &table, QLatin1String(step.inUse));
        EXPECT_EQ(letters(table), QLatin1String(step.expected)) << "sides on " << step.inUse;
    }
}

// A volume counts when it is mounted below one of the table's mount roots; the root itself and a
// folder whose name merely begins with the root's do not.
TEST(DriveTable, VolumesCountOnlyBelowTheMountRoots) {
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    const QString roots = base + QStringLiteral("/m"), beside = base + QStringLiteral("/mx");
    ASSERT_TRUE(QDir().mkpath(roots) && QDir().mkpath(beside));
    testing::ScopedMount rootMount(roots, testing::ScopedMount::Tmpfs{"size=1m"});
    if (!rootMount.mounted()) GTEST_SKIP() << rootMount.problem();
    ASSERT_TRUE(QDir().mkpath(roots + QStringLiteral("/CARD")));
    testing::ScopedMount card(roots + QStringLiteral("/CARD"), testing::ScopedMount::Tmpfs{"size=1m"});
    testing::ScopedMount other(beside, testing::ScopedMount::Tmpfs{"size=1m"});
    ASSERT_TRUE(card.mounted() && other.mounted());

    PosixFileSystem files;
    DriveTable table = DriveTable::fromMounts(files, {roots});
    EXPECT_TRUE(table.followsMounts());
    EXPECT_EQ(letters(table), QStringLiteral("c=/ d=") + roots + QStringLiteral("/CARD"));
    ASSERT_EQ(card.unmount(), 0);
    table.refresh(files);
    EXPECT_EQ(letters(table), QStringLiteral("c=/")) << "the roots stay the table's own";
}

// The drives follow the mount table through the file system; one that cannot be read for a moment
// takes no card away.
TEST(DriveTable, AMountTableThatCannotBeReadKeepsTheDrives) {
    testing::FaultyFileSystem files;
    DriveTable table = DriveTable::fromVolumes(files, {"/media/me/A"}, nullptr);
    ASSERT_EQ(letters(table), QStringLiteral("c=/ d=/media/me/A"));
    files.failStep(testing::Step::MountPoints, EIO);
    table.refresh(files);
    EXPECT_EQ(letters(table), QStringLiteral("c=/ d=/media/me/A"));
    files.failStep(testing::Step::MountPoints, EIO);
    EXPECT_EQ(letters(DriveTable::fromMounts(files)), QStringLiteral("c=/")) << "at start: c: alone";
}

// Parsing and the one-pass host mapping read every path alike: the host path of the text is
// the host path of its parse, and a text that does not parse maps nowhere.
TEST(DriveTable, DrivePathsParseAndMapUnderTheDriveFolderAlike) {
    const DriveTable table({{QLatin1Char('c'), QStringLiteral("/"), QStringLiteral("SYSTEM")},
                            {QLatin1Char('e'), QStringLiteral("/media/CARD"), QStringLiteral("CARD")}});
    const struct {
        const char* drivePath;
        const char* parsed;  // nullptr: not a drive path
        const char* host;    // nullptr: maps nowhere
    } cases[] = {
        {"e:\\MQ_ROOT\\100MQV01\\A.MQV", "e:\\MQ_ROOT\\100MQV01\\A.MQV", "/media/CARD/MQ_ROOT/100MQV01/A.MQV"},
        {"c:", "c:\\", "/"},
        {"c:\\", "c:\\", "/"},
        {"e:", "e:\\", "/media/CARD"},
        {"e:\\", "e:\\", "/media/CARD"},
        {"c:\\\\A.MAI", "c:\\A.MAI", "/A.MAI"},
        {"e:\\\\A.MAI", "e:\\A.MAI", "/media/CARD/A.MAI"},
        {"c:\\A\\\\B", "c:\\A\\B", "/A/B"},
        {"e:\\A\\\\\\B\\", "e:\\A\\B", "/media/CARD/A/B"},
        {"e:/A/B", "e:\\A\\B", "/media/CARD/A/B"},
        {"e:A", "e:\\A", "/media/CARD/A"},
        {"e:\\A\\..\\B", "e:\\B", "/media/CARD/B"},
        {"c:\\A\\B\\..", "c:\\A", "/A"},
        {"c:\\A\\..", "c:\\", "/"},
        {"e:\\A\\..", "e:\\", "/media/CARD"},
        {"c:\\..", "c:\\", "/"},
        {"e:\\..\\..\\A", "e:\\A", "/media/CARD/A"},
        {"e:\\a\\..\\..\\..\\b", "e:\\b", "/media/CARD/b"},
        {"e:\\.", "e:\\", "/media/CARD"},
        {"e:\\.\\A\\.\\B", "e:\\A\\B", "/media/CARD/A/B"},
        {"e:\\.A\\..B\\...\\A..", "e:\\.A\\..B\\...\\A..", "/media/CARD/.A/..B/.../A.."},
        {"c:\\A\\", "c:\\A", "/A"},
        {"E:\\x\\\\y\\", "e:\\x\\y", "/media/CARD/x/y"},
        {"f:\\A.MAI", "f:\\A.MAI", nullptr},
        {"F:", "f:\\", nullptr},
        {"", nullptr, nullptr},
        {"c", nullptr, nullptr},
        {"1:\\A", nullptr, nullptr},
        {":\\A", nullptr, nullptr},
        {"cc:\\A", nullptr, nullptr},
        {"\\A.MAI", nullptr, nullptr},
        {"\u212A:\\A", nullptr, nullptr},  // the Kelvin sign, whose lower case is "k"
    };
    const std::string none = "<none>";
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.drivePath);
        const auto parsed = DrivePath::parse(text);
        const auto host = table.hostPath(text);
        EXPECT_EQ(parsed ? parsed->text().toStdString() : none, c.parsed ? c.parsed : none) << c.drivePath;
        EXPECT_EQ(host ? host->toStdString() : none, c.host ? c.host : none) << c.drivePath;
        if (parsed) {
            EXPECT_EQ(table.hostPath(*parsed), host) << c.drivePath;
        }
    }
}

TEST(DriveTable, HostPathsMapBackToTheDriveWithTheLongestFolder) {
    const DriveTable table(
        {{QLatin1Char('c'), QStringLiteral("/"), {}}, {QLatin1Char('e'), QStringLiteral("/media/CARD"), {}}});
    PosixFileSystem files;
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/media/CARD/MQ_ROOT"), files)->text(), QStringLiteral("e:\\MQ_ROOT"));
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/media/CARDS"), files)->text(), QStringLiteral("c:\\media\\CARDS"));
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/"), files)->text(), QStringLiteral("c:\\"));
}

TEST(DriveTable, WorkingLocationIsTheProcessFolderOnItsDrive) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\movies\\old"));
    drives.workIn(QStringLiteral("e:\\movies\\old"));
    EXPECT_EQ(drives.table().workingLocation(drives.files()).text(), QStringLiteral("e:\\movies\\old"));
    drives.table().setWorkingDirectory(QStringLiteral("/proc"));
    EXPECT_EQ(drives.table().workingLocation(drives.files()).text(), QStringLiteral("c:\\"));
}

// One drive's folder holds another's: the working folder belongs to the longer one, whichever
// comes first in the table.
TEST(DriveTable, TheWorkingLocationIsOnTheDriveWithTheLongestFolderInEitherOrder) {
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("movies/new")));
    QDir().mkpath(root.filePath(QStringLiteral("other")));
    const struct {
        const char* entries;  // %1 is the temporary folder
        const char* inMovies;
        const char* inOther;
    } cases[] = {
        {"c=%1/movies;e=%1", "c:\\new", "e:\\other"},
        {"c=%1;e=%1/movies", "e:\\new", "c:\\other"},
    };
    PosixFileSystem files;
    for (const auto& c : cases) {
        QStringList problems;
        DriveTable table = DriveTable::fromEntries(QString::fromUtf8(c.entries).arg(root.path()), files, &problems);
        ASSERT_TRUE(problems.isEmpty()) << c.entries;
        table.setWorkingDirectory(root.filePath(QStringLiteral("movies/new")));
        EXPECT_EQ(table.workingLocation(files).text().toStdString(), c.inMovies) << c.entries;
        table.setWorkingDirectory(root.filePath(QStringLiteral("other")));
        EXPECT_EQ(table.workingLocation(files).text().toStdString(), c.inOther) << c.entries;
    }
}

TEST(DriveTable, MissingEntriesMapToTheirCodes) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\DIR"));
    const auto code = [&](const char* path, Target target) {
        return reporterCode(
            hostFailure(drives.table(), drives.files(), *DrivePath::parse(QString::fromUtf8(path)), ENOENT, target));
    };
    EXPECT_EQ(code("e:\\DIR\\A.MAI", Target::File), ErrorCode::FileNotFound);
    EXPECT_EQ(code("e:\\NODIR\\A.MAI", Target::File), ErrorCode::PathNotFound);
    EXPECT_EQ(code("e:\\NODIR", Target::Folder), ErrorCode::PathNotFound);
    EXPECT_EQ(code("f:\\A.MAI", Target::File), ErrorCode::DeviceUnavailable);
    drives.eject('e');
    EXPECT_FALSE(drives.table().isReady(QLatin1Char('e'), drives.files()));
    EXPECT_EQ(code("e:\\DIR\\A.MAI", Target::File), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(reporterCode(hostFailure(drives.table(), drives.files(), *DrivePath::parse(QStringLiteral("c:\\A")),
                                       EACCES, Target::File)),
              ErrorCode::PermissionDenied);
}

// What went wrong is asked of the file system the failed call went through, not of the host: over
// folders that only a model of the disk holds, a missing file is still told as one.
TEST(DriveTable, AFailureIsToldFromTheFileSystemItCameFrom) {
    testing::ModelFileSystem model({{.root = "/zelvorn-model"}});
    model.load({.files = {}, .folders = {"/zelvorn-model/c", "/zelvorn-model/c/DIR"}});
    const DriveTable table = DriveTable::fromEntries(QStringLiteral("c=/zelvorn-model/c"), model, nullptr);
    const auto code = [&](const char* path) {
        try {
            requireFileSize(table, model, QString::fromUtf8(path));
        } catch (const Failure& failure) {
            return reporterCode(failure);
        }
        return 0;
    };
    EXPECT_EQ(code("c:\\DIR\\A.MAI"), ErrorCode::FileNotFound);
    EXPECT_EQ(code("c:\\NODIR\\A.MAI"), ErrorCode::PathNotFound);
    EXPECT_EQ(code("c:\\DIR"), ErrorCode::PathFileAccessError) << "a folder is no file";
}

// A drive whose folder cannot be read is not ready, for the lists and the file operations alike:
// its lists are the drive.
TEST(DriveTable, ADriveWhoseFolderCannotBeReadIsNotReady) {
    testing::TempDrives drives;
    testing::FaultyFileSystem files;
    files.failStepOn(testing::Step::CanList, EACCES, QFile::encodeName(drives.hostPath(QStringLiteral("e:"))));
    EXPECT_FALSE(drives.table().isReady(QLatin1Char('e'), files));
    EXPECT_TRUE(drives.table().isReady(QLatin1Char('e'), files)) << "readable again";
}

}  // namespace
}  // namespace zelvorn
