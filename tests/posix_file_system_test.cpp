// The real file system against faults a healthy disk does not show, put in below it.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>

namespace {

struct Listing {
    int result = -1;
    int entries = -1;
    bool operator==(const Listing&) const = default;
};

void PrintTo(const Listing& l, std::ostream* out) { *out << "result " << l.result << ", " << l.entries << " entries"; }

// The folder listed by the real file system in a program of its own, whose readdir fails after
// failAfter entries.
Listing listFailingAfter(const QString& folder, int failAfter) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZELVORN_FAILING_READDIR));
    environment.insert(QStringLiteral("ZELVORN_READDIR_FAIL_AFTER"), QString::number(failAfter));
    // The shim is loaded before the sanitizer's runtime, which would refuse to start.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(ZELVORN_LIST_FOLDER_DRIVER), {folder});
    if (!driver.waitForFinished(60000) || driver.exitStatus() != QProcess::NormalExit || driver.exitCode() != 0) {
        ADD_FAILURE() << "the driver failed: " << driver.readAllStandardError().toStdString();
        return {};
    }
    const QList<QByteArray> words = driver.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 2) return {};
    return {words[0].toInt(), words[1].toInt()};
}

// A listing cut short is a failure, not a smaller folder: the entries it did not give would be
// taken for gone.
TEST(PosixFileSystemTest, AListingThatFailsPartwayFailsRatherThanGivingWhatItHad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int Files = 5;
    for (int i = 0; i < Files; ++i) {
        QFile file(dir.filePath(QStringLiteral("M%1.MQV").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("SUB"))));
    const struct {
        int failAfter;
        Listing expected;
    } cases[] = {
        {0, {EIO, 0}},
        {3, {EIO, 3}},
        {Files + 2, {0, Files + 1}},  // the listing ends before the fault: all of it, and 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listFailingAfter(dir.path(), c.failAfter), c.expected) << "failing after " << c.failAfter;
    }
}

}  // namespace
