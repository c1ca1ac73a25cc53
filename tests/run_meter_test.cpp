// The figures of a run's progress: the bytes of the run as its pairs pass, the rate of its data and
// the time it has left.

#include "transfer/run_meter.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace zelvorn {
namespace {

using namespace std::chrono_literals;
using Ms = RunMeter::Ms;
constexpr int64_t MB = 1024 * 1024;

TEST(RunMeter, EveryPairCountsItsBytesAsItPassesWhetherTheyMovedOrNot) {
    RunMeter meter(3, {100, 1000, 50});
    EXPECT_EQ(meter.totalBytes(), 1150);
    EXPECT_EQ(meter.doneBytes(), 0);
    meter.pairBegins(1);
    meter.fileData(0, 0ms);
    meter.fileData(40, 1ms);
    EXPECT_EQ(meter.doneBytes(), 40);
    meter.fileData(130, 2ms);  // the file grew since it was counted
    EXPECT_EQ(meter.doneBytes(), 100) << "a pair moves no further than its share";
    meter.fileEnds();
    meter.pairBegins(2);
    EXPECT_EQ(meter.doneBytes(), 100);
    meter.fileData(300, 3ms);  // the index file
    meter.fileEnds();
    meter.fileData(200, 4ms);  // the movie file, which then fails or is cancelled
    EXPECT_EQ(meter.doneBytes(), 600);
    meter.fileEnds();
    meter.pairBegins(3);  // a pair skipped, failed or renamed counts whole as it passes
    EXPECT_EQ(meter.doneBytes(), 1100);
    EXPECT_EQ(meter.pairNumber(), 3);
    EXPECT_DOUBLE_EQ(meter.fraction(), 1100.0 / 1150.0);
}

TEST(RunMeter, ARunCountedInPairsMovesItsBarByThePairsThatPassed) {
    RunMeter meter(4, {});
    EXPECT_FALSE(meter.countsBytes());
    EXPECT_DOUBLE_EQ(meter.fraction(), 0);
    meter.pairBegins(1);
    EXPECT_DOUBLE_EQ(meter.fraction(), 0);
    meter.pairBegins(3);
    EXPECT_DOUBLE_EQ(meter.fraction(), 0.5);
    EXPECT_EQ(meter.doneBytes(), 0);
}

TEST(RunMeter, TheRateIsExactAtASteadyPaceHoweverFarApartTheReportsCome) {
    // A slow card: 2 MB a second, reported every 8 MB, across two files with nothing between them.
    for (const int64_t reportEvery : {int64_t{8}, int64_t{1}}) {
        SCOPED_TRACE(reportEvery);
        RunMeter meter(1, {100 * MB});
        meter.pairBegins(1);
        EXPECT_EQ(meter.bytesPerSecond(0ms), std::nullopt);
        meter.fileData(0, 0ms);
        EXPECT_EQ(meter.bytesPerSecond(0ms), std::nullopt) << "one report is no rate";
        EXPECT_EQ(meter.timeLeft(0ms), std::nullopt);
        int64_t done = 0;
        std::optional<Ms> before;
        for (int64_t file : {60 * MB, 40 * MB}) {
            for (int64_t moved = 0; moved < file;) {
                moved = std::min(moved + reportEvery * MB, file);
                const Ms now = Ms((done + moved) * 1000 / (2 * MB));
                meter.fileData(moved, now);
                EXPECT_DOUBLE_EQ(*meter.bytesPerSecond(now), 2.0 * MB) << now.count();
                EXPECT_EQ(meter.timeLeft(now), Ms((100 * MB - done - moved) * 1000 / (2 * MB))) << now.count();
                if (before) {
                    EXPECT_LT(*meter.timeLeft(now), *before);
                }
                before = meter.timeLeft(now);
            }
            done += file;
            meter.fileEnds();
            meter.fileData(0, Ms(done * 1000 / (2 * MB)));
        }
    }
}

TEST(RunMeter, TheRateLooksAtTheLastSecondsOnly) {
    RunMeter meter(2, {500 * MB, 500 * MB});
    meter.pairBegins(1);
    meter.fileData(0, 0ms);
    meter.fileData(160 * MB, 16s);  // 10 MB a second
    meter.fileData(180 * MB, 26s);  // 2 MB a second
    meter.fileData(200 * MB, 30s);  // 5 MB a second
    // The last ten seconds: 12 MB from the 20th second on, 20 MB after.
    EXPECT_DOUBLE_EQ(*meter.bytesPerSecond(30s), 3.2 * MB);
    EXPECT_EQ(meter.timeLeft(30s), Ms(250s)) << "800 MB to go";

    // Time between files without data lowers the rate; a pair passing without data leaves it,
    // and shortens the time left.
    meter.fileEnds();
    meter.fileData(0, 35s);
    meter.fileData(10 * MB, 40s);
    EXPECT_DOUBLE_EQ(*meter.bytesPerSecond(40s), 1.0 * MB);
    meter.fileEnds();
    meter.pairBegins(2);
    EXPECT_DOUBLE_EQ(*meter.bytesPerSecond(40s), 1.0 * MB);
    EXPECT_EQ(meter.timeLeft(40s), Ms(500s));

    EXPECT_EQ(meter.bytesPerSecond(70s), 1.0 * MB) << "no data for thirty seconds of work: a slow card";
    EXPECT_EQ(meter.bytesPerSecond(70s + 1ms), std::nullopt) << "no data for longer: no rate to tell";
    EXPECT_EQ(meter.timeLeft(70s + 1ms), std::nullopt);
}

}  // namespace
}  // namespace zelvorn
