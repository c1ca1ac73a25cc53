#pragma once
// The figures of a run's progress window: how far the run is, how fast its data moves and how long
// it has left. Times are the run's time of work, which leaves out the time the user spends
// answering questions.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace zelvorn {

class RunMeter {
public:
    using Ms = std::chrono::milliseconds;
    // How far back the rate looks.
    static constexpr Ms Rate_Span{10000};
    // How long no data may move before the rate is no longer told: a slow card reports every few
    // seconds, and waits for its disk now and then.
    static constexpr Ms StallSpan{30000};

    // count: what the pairs are numbered against; pairBytes: each pair's bytes in the order the run
    // reaches them, or none for a run that counts pairs only.
    RunMeter(int32_t count, std::vector<int64_t> pairBytes);

    // Pair number (from 1) is in hand: the pairs before it have passed with all their bytes.
    void pairBegins(int32_t number);
    // The bytes of the file in hand that have moved by now; each file starts again from 0.
    void fileData(int64_t done, Ms now);
    void fileEnds();

    int32_t pairNumber() const { return pair_; }
    int32_t count() const { return count_; }
    bool countsBytes() const { return !pairBytes_.empty(); }
    int64_t totalBytes() const { return totalBytes_; }
    int64_t doneBytes() const;
    // How much of the run has passed, from 0 to 1.
    double fraction() const;
    // The data's rate over the last Rate_Span of work, between the reports that came in it; none
    // before there are two reports apart, or once nothing has been reported for StallSpan.
    std::optional<double> bytesPerSecond(Ms now) const;
    // The bytes still to pass at that rate.
    std::optional<Ms> timeLeft(Ms now) const;

private:
    struct Sample {
        Ms at;
        int64_t moved;  // the run's data bytes that had moved by then
    };

    int32_t count_;
    std::vector<int64_t> pairBytes_;
    int64_t totalBytes_ = 0;
    int32_t pair_ = 0;
    int64_t passed_ = 0;     // the pairs before the one in hand
    int64_t pairMoved_ = 0;  // the pair in hand's files that have ended
    int64_t fileDone_ = 0;
    int64_t movedBefore_ = 0;  // the run's files that have ended
    std::deque<Sample> samples_;
};

}  // namespace zelvorn
