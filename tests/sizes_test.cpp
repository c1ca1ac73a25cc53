/*
 * Tests the size and free-space helpers of Tool_Win against drives made by the form fixture.
 * Kilobyte text is checked alone, while the file-size and free-space calls are checked through the
 * form, with the MQV guard, ejected drives and failing file-system steps deciding which messages
 * come. Free space is compared against the kernel's own statvfs figure and against a file system
 * mounted to an exact size. A failed free-space lookup must leave the label as it was and be
 * reported by the caller, not by the lookup.
 */
#include "movies/sizes.h"
#include "platform/failure.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <functional>
#include <limits>

namespace zelvorn {
namespace {

TEST(KilobyteText, RoundsHalvesUpAndGroupsByThreesWithAtLeastTwoDigits) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "00"},
        {100, "00"},
        {511, "00"},
        {512, "01"},
        {1024, "01"},
        {1535, "01"},
        {1536, "02"},
        {10240, "10"},
        {1048575, "1,024"},
        {1048576, "1,024"},
        {999 * 1024 + 512, "1,000"},
        {2002000, "1,955"},
        {123456789, "120,563"},
        {int64_t{1024} * 1000 * 1000, "1,000,000"},
        {std::numeric_limits<int64_t>::max(), "9,007,199,254,740,992"},
        {-1536, "-02"},
        {-100, "00"},
        {std::numeric_limits<int64_t>::min(), "-9,007,199,254,740,992"},
    };
    // The extremes divide exactly or nearly so: int64 max over 1024 is just below
    // 9,007,199,254,740,992, and min over 1024 is exactly its negative.
    for (const auto& c : cases) EXPECT_EQ(kilobyteText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

class Sizes : public ::testing::Test, public testing::FormFixture {};

// A size is looked up once with the MQV guard off and once with it on, and only the guarded pass
// expects a message for each missing case.
TEST_F(Sizes, FileSizeIsTheSizeOrZeroAndAMissingFileIsReportedOnlyWithTheGuardOn) {
    drives.writeSized(QStringLiteral("e:\\MQ_ROOT\\100MQV01\\A.MQV"), 1234);
    drives.writeFile(QStringLiteral("e:\\MQ_ROOT\\100MQV01\\EMPTY.MQV"));
    drives.writeSized(QStringLiteral("e:\\ROOT.MQV"), 77);
    drives.makeDir(QStringLiteral("e:\\FOLDER.MQV"));
    const struct {
        const char* path;
        int64_t size;
        bool missing;
    } cases[] = {
        {"e:\\MQ_ROOT\\100MQV01\\A.MQV", 1234, false},
        {"e:\\\\ROOT.MQV", 77, false},
        {"e:\\MQ_ROOT\\100MQV01\\EMPTY.MQV", 0, false},
        {"e:\\MQ_ROOT\\100MQV01\\B.MQV", 0, true},
        {"e:\\NO_FOLDER\\B.MQV", 0, true},
        {"e:\\FOLDER.MQV", 0, true},
        {"q:\\A.MQV", 0, true},
        {"", 0, true},
    };
    Tool_Win& f = form();
    for (int16_t guard : {0, 1}) {
        f.chk_mqv.setValue(guard);
        for (const auto& c : cases) {
            const QString path = QString::fromUtf8(c.path);
            if (guard == 1 && c.missing) messages.expect(missingFile(path), QStringLiteral("Zelvorn"));
            EXPECT_EQ(f.File_Size_Func(path), c.size) << c.path << " guard " << guard;
            // Verifying after every case ties each expected message to the one path that should
            // raise it.
            messages.verify();
        }
    }
    // Looking up a missing size must not create the file.
    EXPECT_FALSE(drives.exists(QStringLiteral("e:\\MQ_ROOT\\100MQV01\\B.MQV")));
}

TEST_F(Sizes, FileSizeHandlesFilesBeyondFourGigabytesAndADriveTakenOut) {
    // 5 GiB plus 3 bytes does not fit in 32 bits, so a size held in 32 bits would come out wrong
    // here.
    const int64_t big = (int64_t{5} << 30) + 3;
    drives.writeSized(QStringLiteral("e:\\BIG.MQV"), big);
    Tool_Win& f = form();
    f.chk_mqv.setValue(1);
    EXPECT_EQ(f.File_Size_Func(QStringLiteral("e:\\BIG.MQV")), big);
    // Once the drive is taken out, the same path is missing, and with the guard on its lookup
    // returns 0 with the message.
    drives.eject('e');
    messages.expect(missingFile(QStringLiteral("e:\\BIG.MQV")), QStringLiteral("Zelvorn"));
    EXPECT_EQ(f.File_Size_Func(QStringLiteral("e:\\BIG.MQV")), 0);
}

TEST_F(Sizes, FreeSpaceLabelShowsTheDrivesAvailableKilobytes) {
    Tool_Win& f = form();
    const int64_t free = f.Drive_Free_Func(QStringLiteral("e:"));
    // The kernel's own figure: a table of mounts (which a chroot may lack) is not needed for it.
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(QFile::encodeName(drives.hostPath(QStringLiteral("e:"))).constData(), &fs), 0);
    const int64_t expected = int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
    // The 64 MiB tolerance allows for other writers on the host's disk between the two readings.
    EXPECT_NEAR(double(free), double(expected), 64.0 * 1024 * 1024) << "others may write meanwhile";

    f.Free_Size_Disp(QStringLiteral("e:"));
    // The label is kilobyte text followed by " KByte", so it has at least two digits and comma
    // groups of three.
    static const QRegularExpression shape(QStringLiteral("^\\d{2,3}(,\\d{3})* KByte$"));
    EXPECT_TRUE(shape.match(f.lbl_DrvFsize.caption()).hasMatch()) << f.lbl_DrvFsize.caption().toStdString();
}

// Only a selection larger than the free space is refused: one that fills the destination to the
// last byte is copied. The destination is a file system of its own, so its free space is known to
// the byte, and the files are whole pages, so they take there just the bytes the selection counts.
TEST_F(Sizes, ASelectionAsLargeAsTheFreeSpaceIsCopied) {
    constexpr int Page = 4096;
    std::string why;
    // Without a mount of its own, the free space is not exact to the byte, so the test is skipped
    // rather than run on a guess.
    if (!drives.mountOwnFileSystem('e', 4 * Page, &why)) GTEST_SKIP() << why;
    // The index file is one page and the movie three, so the pair fills the four free pages
    // exactly.
    const QByteArray index = testing::indexFile(0x20, 0x30, -1, {}, Page);
    drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), index);
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), 3 * Page);
    drives.workIn(QStringLiteral("c:\\"));
    messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    Tool_Win& f = form();
    f.Form_Load();
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    f.ListView1.setSelected(0, true);
    f.ListView1.click();
    // The precondition under test: selection and free space are equal, so a check that refused on
    // equal sizes would stop the copy here.
    ASSERT_EQ(f.Select_Size_Func(QStringLiteral("c:"), QStringLiteral("\\M")), f.Drive_Free_Func(QStringLiteral("e:")));
    progress.expect(QStringLiteral("A.MAI"), Page).expect(QStringLiteral("A.MQV"), 3 * Page);

    f.cmdCopy.click();

    messages.verify();
    EXPECT_TRUE(drives.contents(QStringLiteral("e:\\A.MAI")) == index);
    EXPECT_TRUE(drives.contents(QStringLiteral("e:\\A.MQV")) == QByteArray(3 * Page, 0));
    // Zero free space afterwards shows the files took exactly the pages counted.
    EXPECT_EQ(f.Drive_Free_Func(QStringLiteral("e:")), 0);
}

// The ejected e: and q:, which the drive table does not name, must both throw a Failure whose
// reporter code is DeviceUnavailable.
TEST_F(Sizes, FreeSpaceOfADriveThatIsNotReadyFailsWith68AndKeepsTheLabel) {
    Tool_Win& f = form();
    f.lbl_DrvFsize.setCaption(QStringLiteral("12 KByte"));
    drives.eject('e');
    for (const char* drive : {"e:", "q:"}) {
        try {
            f.Free_Size_Disp(QString::fromUtf8(drive));
            ADD_FAILURE() << drive << " gave no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(reporterCode(failure), ErrorCode::DeviceUnavailable) << drive;
        }
        EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("12 KByte"));
    }
    // Free_Size_Disp only throws; showing the message is left to whoever called it.
    EXPECT_EQ(messages.shownCount(), 0) << "the callers report it";
}

// A card that cannot say how much room it has left: each caller tells it as it tells any failure of
// its own, the label keeps what it showed, and no copy starts.
TEST_F(Sizes, FreeSpaceThatCannotBeHadIsToldByEachCallerAndKeepsTheLabel) {
    const Failure worn = readError(QStringLiteral("e:\\"));
    const struct {
        const char* what;
        // When false, the destination starts on c:, so choosing e: is what queries the free space.
        bool onE;  // the destination is on e: before
        std::function<void(Tool_Win&)> act;
        QString message;
        QString title;
    } cases[] = {
        {.what = "choosing the destination drive",
         .onE = false,
         .act = [](Tool_Win& f) { f.Drive_Lb[1].setDrive(QStringLiteral("e:")); },
         .message = File_Module::errorText(QStringLiteral("Drive_Lb_Change(1)"), worn),
         .title = Error},
        {.what = "the full refresh",
         .onE = true,
         .act = [](Tool_Win& f) { f.cmdInfo.click(); },
         .message = QStringLiteral("error x=6 d=e:"),
         .title = Title},
        {.what = "the copy's check of the room",
         .onE = true,
         .act = [](Tool_Win& f) { f.cmdCopy.click(); },
         .message = File_Module::errorText(QStringLiteral("Transfer_Func()"), worn),
         .title = Error},
    };
    drives.writeFile(QStringLiteral("c:\\M\\A.MAI"), testing::indexFile(0x20, 0x30, -1, {}));
    drives.writeSized(QStringLiteral("c:\\M\\A.MQV"), 4096);
    drives.workIn(QStringLiteral("c:\\"));
    messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
    Tool_Win& f = form();
    f.Form_Load();
    messages.verify();
    f.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.Drive_Lb[1].setDrive(c.onE ? QStringLiteral("e:") : QStringLiteral("c:"));
        f.ListView1.setSelected(0, true);
        f.ListView1.click();
        f.lbl_DrvFsize.setCaption(QStringLiteral("12 KByte"));
        // The EIO failure is set anew for each case, after its drive and selection are set up.
        fileSystem.failStep(testing::Step::FreeSpace, EIO);
        messages.expect(c.message, c.title);

        c.act(f);

        messages.verify();
        EXPECT_EQ(f.lbl_DrvFsize.caption(), QStringLiteral("12 KByte"));
        EXPECT_FALSE(drives.exists(QStringLiteral("e:\\A.MAI")));
    }
}

}  // namespace
}  // namespace zelvorn
