#include "platform/drive_table.h"
#include "platform/host_files.h"
#include "tests/support/temp_drives.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

TEST(DriveTable, SpecEntriesBecomeDrivesAndMalformedOnesAreReportedAndSkipped) {
    QStringList problems;
    const DriveTable table = DriveTable::fromEntries(
        QStringLiteral("e=/media/me/CARD; C=/home/me;;nonsense;f=relative/folder;e=/twice;=/x;gg=/y"), &problems);
    ASSERT_EQ(table.drives().size(), 2u);
    EXPECT_EQ(table.drives()[0].letter, QLatin1Char('c'));
    EXPECT_EQ(table.drives()[0].folder, QStringLiteral("/home/me"));
    EXPECT_EQ(table.drives()[1].text(), QStringLiteral("e: [CARD]"));
    ASSERT_EQ(problems.size(), 5);
    for (const QString& p : problems)
        EXPECT_TRUE(p.startsWith(QStringLiteral("ZELVORN_DRIVES: entry \""))) << p.toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("nonsense")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("given twice")));
}

TEST(DriveTable, MountedVolumesTakeLettersFromDAndKeepThemWhileMounted) {
    const auto letters = [](const DriveTable& t) {
        QString s;
        for (const Drive& d : t.drives()) s += QString(d.letter) + QLatin1Char('=') + d.folder + QLatin1Char(' ');
        return s.trimmed();
    };
    const DriveTable first = DriveTable::fromVolumes({"/media/me/B", "/media/me/A", "/mnt/x"}, nullptr);
    EXPECT_EQ(letters(first), QStringLiteral("c=/ d=/media/me/A e=/media/me/B f=/mnt/x"));
    // A is taken out and C put in: B keeps e:, C takes the free d:.
    const DriveTable second = DriveTable::fromVolumes({"/media/me/B", "/mnt/x", "/media/me/C"}, &first);
    EXPECT_EQ(letters(second), QStringLiteral("c=/ d=/media/me/C e=/media/me/B f=/mnt/x"));
}

TEST(DriveTable, DrivePathsMapUnderTheDriveFolder) {
    const DriveTable table({{QLatin1Char('c'), QStringLiteral("/"), QStringLiteral("SYSTEM")},
                            {QLatin1Char('e'), QStringLiteral("/media/CARD"), QStringLiteral("CARD")}});
    const struct {
        const char* drivePath;
        const char* host;
    } cases[] = {
        {"e:\\MQ_ROOT\\100MQV01\\A.MQV", "/media/CARD/MQ_ROOT/100MQV01/A.MQV"},
        {"e:\\\\A.MAI", "/media/CARD/A.MAI"},
        {"E:\\x\\\\y\\", "/media/CARD/x/y"},
        {"e:\\", "/media/CARD"},
        {"e:", "/media/CARD"},
        {"e:\\a\\..\\..\\..\\b", "/media/CARD/b"},
        {"c:\\\\A.MAI", "/A.MAI"},
        {"c:\\", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.hostPath(QString::fromUtf8(c.drivePath)).value_or(QStringLiteral("<none>")),
                  QString::fromUtf8(c.host))
            << c.drivePath;
    EXPECT_FALSE(table.hostPath(QStringLiteral("f:\\A.MAI")));
    EXPECT_FALSE(table.hostPath(QStringLiteral("\\A.MAI")));
}

TEST(DriveTable, HostPathsMapBackToTheDriveWithTheLongestFolder) {
    const DriveTable table(
        {{QLatin1Char('c'), QStringLiteral("/"), {}}, {QLatin1Char('e'), QStringLiteral("/media/CARD"), {}}});
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/media/CARD/MQ_ROOT"))->text(), QStringLiteral("e:\\MQ_ROOT"));
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/media/CARDS"))->text(), QStringLiteral("c:\\media\\CARDS"));
    EXPECT_EQ(table.drivePathOf(QStringLiteral("/"))->text(), QStringLiteral("c:\\"));
}

TEST(DriveTable, WorkingLocationIsTheProcessFolderOnItsDrive) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\movies\\old"));
    drives.workIn(QStringLiteral("e:\\movies\\old"));
    EXPECT_EQ(drives.table().workingLocation().text(), QStringLiteral("e:\\movies\\old"));
    drives.table().setWorkingDirectory(QStringLiteral("/proc"));
    EXPECT_EQ(drives.table().workingLocation().text(), QStringLiteral("c:\\"));
}

TEST(DriveTable, MissingEntriesMapToTheirCodes) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\DIR"));
    const auto code = [&](const char* path, Target target) {
        return hostFailure(drives.table(), *DrivePath::parse(QString::fromUtf8(path)), ENOENT, target).code;
    };
    EXPECT_EQ(code("e:\\DIR\\A.MAI", Target::File), ErrorCode::FileNotFound);
    EXPECT_EQ(code("e:\\NODIR\\A.MAI", Target::File), ErrorCode::PathNotFound);
    EXPECT_EQ(code("e:\\NODIR", Target::Folder), ErrorCode::PathNotFound);
    EXPECT_EQ(code("f:\\A.MAI", Target::File), ErrorCode::DeviceUnavailable);
    drives.eject('e');
    EXPECT_FALSE(drives.table().isReady(QLatin1Char('e')));
    EXPECT_EQ(code("e:\\DIR\\A.MAI", Target::File), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(hostFailure(drives.table(), *DrivePath::parse(QStringLiteral("c:\\A")), EACCES, Target::File).code,
              ErrorCode::PermissionDenied);
}

}  // namespace
}  // namespace zelvorn
