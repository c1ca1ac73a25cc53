/*
 * Tests reading a source name from an index file through the form's Source_Name_Func, which works
 * on files the fixture writes onto emulated drives. An index file holds two header values, E and
 * F; the reader looks for a marker byte near E and takes the bytes up to F as the name. Damaged or
 * unopenable files give an empty name and exactly one error box whose number and text come from
 * the failure. The same reader also works on bytes in memory, where a failure names no file.
 */
#include "movies/index_reader.h"
#include "platform/failure.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace zelvorn {
namespace {

using testing::indexFile;

// Every case that takes no path of its own writes its bytes here and reads them back.
const QString Path = QStringLiteral("e:\\MOVIES\\M0001.MAI");

// Builds the text of the general error box: the error number, the fixed caller text, a carriage
// return, then the description.
QString generalMessage(int32_t code, const QString& description) {
    return QStringLiteral("ｴﾗｰ番号 ") + QString::number(code) + QStringLiteral(" get_data2() でｴﾗｰが発生しました。") +
           QChar(13) + description;
}

class IndexReader : public ::testing::Test, public testing::FormFixture {
protected:
    // Each call reads the file anew, so every case sees only the bytes it just wrote.
    QString read(const QString& path = Path) { return form().Source_Name_Func(path); }
};

// The name's length in these cases is F − E − 1; for example 0x130 − 0x120 − 1 gives the 15 bytes
// of name15, and 0x7FFF − 0x100 − 1 gives the 0x7EFE bytes of the longest name. The probes are E −
// 1 first, then E − 2, then E, and the first probe that holds the marker wins.
TEST_F(IndexReader, TakesTheNameAfterTheFirstProbeThatHoldsTheMarker) {
    const QByteArray name15("SOURCE NAME 15B");
    const struct {
        const char* what;
        uint16_t e, f;
        int marker;
        QByteArray name;
        int extraMarker;
        int totalSize;
        QString expected;
    } cases[] = {
        {"marker where expected", 0x120, 0x130, 0x11F, name15, -1, -1, QStringLiteral("SOURCE NAME 15B")},
        {"marker one early", 0x120, 0x130, 0x11E, name15, -1, -1, QStringLiteral("SOURCE NAME 15B")},
        {"marker one late", 0x120, 0x130, 0x120, name15, -1, -1, QStringLiteral("SOURCE NAME 15B")},
        {"expected place beats one early", 0x120, 0x130, 0x11F, name15, 0x11E, -1, QStringLiteral("SOURCE NAME 15B")},
        {"one early beats one late", 0x120, 0x130, 0x11E,
         QByteArray("A\xD9"
                    "CDEFGHIJKLMNO"),
         -1, -1, QStringLiteral("Aﾙ") + QStringLiteral("CDEFGHIJKLMNO")},
        {"no marker", 0x120, 0x130, -1, {}, -1, -1, QString()},
        {"marker places past the end", 0x7000, 0x7010, -1, {}, -1, 0x200, QString()},
        {"marker at the file's first byte", 1, 4, 0, QByteArray("AB"), -1, -1, QStringLiteral("AB")},
        {"zero length", 0x120, 0x121, 0x11F, name15, -1, -1, QString()},
        {"negative length", 0x120, 0x100, 0x11F, name15, -1, -1, QString()},
        {"partial header: F reads as zero, so the length is negative", 0x0010, 0x0100, 0x0F, QByteArray("AB"), -1, 90,
         QString()},
        {"zero byte inside", 0x120, 0x124, 0x11F, QByteArray("A\0B", 3), -1, -1, QString::fromUtf16(u"A\0B", 3)},
        {"double-byte", 0x120, 0x127, 0x11F, QByteArray("\x89\x66\x89\xE6\x96\xBC"), -1, -1, QStringLiteral("映画名")},
        {"half-width katakana, backslash, 0x5C as trail byte", 0x120, 0x127, 0x11F,
         QByteArray("\xB4\xD7\xB0\\\x83\x5C"), -1, -1, QStringLiteral("ｴﾗｰ\\ソ")},
        {"bad bytes become U+FFFD and the text goes on", 0x120, 0x127, 0x11F,
         QByteArray("\x80"
                    "A\xFD\x82 \x82"),
         -1, -1, QStringLiteral("\uFFFDA\uFFFD\uFFFD \uFFFD")},
        {"longest name", 0x100, 0x7FFF, 0xFF, QByteArray(0x7EFE, 'x'), -1, -1, QString(0x7EFE, QLatin1Char('x'))},
    };
    for (const auto& c : cases) {
        // A marker of −1 writes none, and a totalSize of −1 leaves the file at the size indexFile
        // chooses.
        QByteArray bytes = indexFile(c.e, c.f, c.marker, c.name, c.totalSize);
        // Only "expected place beats one early" sets this: it puts a second marker one byte early,
        // so the probe at the expected place must be tried first.
        if (c.extraMarker >= 0) bytes[c.extraMarker] = char(0xD9);
        drives.writeFile(Path, bytes);
        const QString name = read();
        EXPECT_EQ(name, c.expected) << c.what;
        // The length is checked on its own as well, so a name cut short, for example at its zero
        // byte, shows up as a length in the failure.
        EXPECT_EQ(name.size(), c.expected.size()) << c.what;
    }
    // Readable files, and those with no name, bring up no message box.
    EXPECT_EQ(messages.shownCount(), 0);
}

// The cases show that E and F at 0x8000 or above give Overflow (6), an E that finds no marker or a
// file too short to hold E gives code 63, and a name that runs past the end gives code 62. The 89-
// and 97-byte files place E's first byte at offset 88 and F's first byte at offset 96.
TEST_F(IndexReader, DamagedFilesGiveAnEmptyNameAndOneMessageWithTheirCode) {
    const QString where = QStringLiteral(" (") + Path + QLatin1Char(')');
    const QString overflow = generalMessage(6, QStringLiteral("Overflow") + where);
    const QString badPosition = generalMessage(63, QStringLiteral("Bad record number") + where);
    const QString pastEnd = generalMessage(62, QStringLiteral("Input past end of file") + where);
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"E of 0x8000", indexFile(0x8000, 0x0130, 0x11F, "NAME"), overflow},
        {"F of 0xFF00", indexFile(0x0120, 0xFF00, 0x11F, "NAME"), overflow},
        {"E of 0", indexFile(0, 0x0130, -1, {}), badPosition},
        {"E of 1 without a marker at 0", indexFile(1, 0x0130, -1, {}), badPosition},
        {"empty file", QByteArray(), badPosition},
        {"88 bytes", QByteArray(88, char(0xD9)), badPosition},
        {"89 bytes: E is its first byte and a zero", indexFile(0x0050, 0x0130, 0x4F, "NAME", 89), badPosition},
        {"name runs past the end", indexFile(0x0120, 0x0130, 0x11F, "NAME", 0x12E), pastEnd},
        {"97 bytes: F is its first byte and a zero", indexFile(0x0010, 0x0130, 0x0F, "NAME", 97), pastEnd},
    };
    for (const auto& c : cases) {
        drives.writeFile(Path, c.bytes);
        // The expected message is set before reading, and verify checks it came exactly once, so
        // each case must show its own box.
        messages.expect(c.message, Error);
        EXPECT_EQ(read(), QString()) << c.what;
        messages.verify();
    }
}

// The in-memory reader and the file reader must agree on a name, on no marker and on a partial
// header.
TEST_F(IndexReader, BytesInMemoryReadAsTheFileDoesAndAFailureNamesNoFile) {
    for (const QByteArray& bytes : {indexFile(0x120, 0x127, 0x11E, "CLIP01"), indexFile(0x120, 0x130, -1, {}),
                                    indexFile(0x10, 0x100, 0x0F, "AB", 90)}) {
        drives.writeFile(Path, bytes);
        EXPECT_EQ(readSourceName(bytes), readSourceName(drives.table(), drives.files(), Path));
    }
    // Read from memory, a failure keeps only the description, with no path in parentheses, and
    // carries the past-end code for the reporter to show.
    try {
        readSourceName(indexFile(0x0120, 0x0130, 0x11F, "NAME", 0x12E));
        ADD_FAILURE() << "a name past the end was read";
    } catch (const Failure& failure) {
        EXPECT_EQ(reporterCode(failure), ErrorCode::InputPastEnd);
        EXPECT_EQ(failure.description, QStringLiteral("Input past end of file"));
    }
}

// Each case fails a different way before any byte is read: a missing file, a missing folder, an
// unknown drive, a folder, and a FIFO. Only the last two reach the general box, with code 75 and
// the host's reason.
TEST_F(IndexReader, FilesThatCannotBeOpenedReportTheHostFailure) {
    drives.makeDir(QStringLiteral("e:\\MOVIES\\DIR.MAI"));
    drives.makeDir(QStringLiteral("e:\\PIPE"));
    // A FIFO sits on the host file system, so it is made there directly; opening it must be
    // refused before any read, or the read would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(drives.hostPath(QStringLiteral("e:\\PIPE\\P.MAI"))).constData(), 0600), 0);
    const struct {
        const char* path;
        QString message;
    } cases[] = {
        {"e:\\MOVIES\\M0002.MAI", QStringLiteral("MQVファイルが見つかりません")},
        {"e:\\NOWHERE\\M0002.MAI", MissingFolder},
        {"q:\\M0002.MAI", NotReady},
        {"e:\\MOVIES\\DIR.MAI", generalMessage(75, QStringLiteral("Is a directory (e:\\MOVIES\\DIR.MAI)"))},
        {"e:\\PIPE\\P.MAI", generalMessage(75, QStringLiteral("Not a regular file (e:\\PIPE\\P.MAI)"))},
    };
    // The missing-file case needs the folder to exist, so that the message is for the file and not
    // for the folder.
    drives.makeDir(QStringLiteral("e:\\MOVIES"));
    for (const auto& c : cases) {
        messages.expect(c.message, Error);
        EXPECT_EQ(read(QString::fromUtf8(c.path)), QString()) << c.path;
        messages.verify();
    }
    // Opening for reading must not create the file it looks for.
    EXPECT_FALSE(drives.exists(QStringLiteral("e:\\MOVIES\\M0002.MAI"))) << "a missing file is never created";

    drives.writeFile(Path, indexFile(0x120, 0x130, 0x11F, "NAME"));
    // A file that was readable reports "not ready" once its drive has been ejected.
    drives.eject('e');
    messages.expect(NotReady, Error);
    EXPECT_EQ(read(), QString());
}

// A doubled separator after the drive letter must still resolve to the root file.
TEST_F(IndexReader, ReadsARootPathWithADoubledSeparatorAndLeavesTheFileAsItWas) {
    const QString rootPath = QStringLiteral("e:\\\\M0001.MAI");
    const QByteArray bytes = indexFile(0x120, 0x127, 0x11F, "CLIP01");
    drives.writeFile(rootPath, bytes);
    const QString host = drives.hostPath(rootPath);
    // The modification time is moved three days back so that any write or touch during the read
    // would show as a changed time.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile f(host);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(host).lastModified();

    EXPECT_EQ(read(rootPath), QStringLiteral("CLIP01"));

    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QFileInfo(host).lastModified(), before);
}

}  // namespace
}  // namespace zelvorn
