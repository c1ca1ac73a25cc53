/*
 * Reads every seed of the index-reader fuzz corpus through the same byte reader the fuzzer uses,
 * in file-name order, and checks that none reads out of bounds. It also checks that the seeds,
 * taken together, reach both paths: at least one yields a source name and at least one reports a
 * failure.
 */
#include "fuzz/index_reader_harness.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace zelvorn {
namespace {

TEST(IndexReaderCorpus, EverySeedReadsWithinBoundsAndTheSeedsReachNamesAndFailures) {
    const QFileInfoList seeds = QDir(QStringLiteral(ZELVORN_INDEX_CORPUS)).entryInfoList(QDir::Files, QDir::Name);
    // Fewer than ten seeds means the corpus folder is wrong or empty, so the test stops here and
    // prints the folder it looked in.
    ASSERT_GE(seeds.size(), 10) << ZELVORN_INDEX_CORPUS;
    int named = 0;
    int reported = 0;
    for (const QFileInfo& seed : seeds) {
        QFile file(seed.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.fileName().toStdString();
        const fuzzing::ReadOutcome outcome = fuzzing::readIndexBytes(file.readAll());
        EXPECT_EQ(outcome.broken.toStdString(), "") << seed.fileName().toStdString();
        named += outcome.name.isEmpty() ? 0 : 1;
        reported += outcome.failure != 0 ? 1 : 0;
    }
    EXPECT_GT(named, 0);
    EXPECT_GT(reported, 0);
}

}  // namespace
}  // namespace zelvorn
