#include "transfer/run_meter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zelvorn {

RunMeter::RunMeter(int32_t count, std::vector<int64_t> pairBytes) : count_(count), pairBytes_(std::move(pairBytes)) {
    for (int64_t& bytes : pairBytes_) bytes = std::max<int64_t>(bytes, 0);
    totalBytes_ = std::accumulate(pairBytes_.begin(), pairBytes_.end(), int64_t{0});
}

void RunMeter::pairBegins(int32_t number) {
    pair_ = number;
    const auto before = std::clamp<int64_t>(number - 1, 0, static_cast<int64_t>(pairBytes_.size()));
    passed_ = std::accumulate(pairBytes_.begin(), pairBytes_.begin() + before, int64_t{0});
    pairMoved_ = 0;
    fileDone_ = 0;
}

void RunMeter::fileData(int64_t done, Ms now) {
    fileDone_ = std::max<int64_t>(done, 0);
    const Sample sample{now, movedBefore_ + fileDone_};
    // A report at the same moment as the last one says the newer thing.
    if (!samples_.empty() && samples_.back().at >= now)
        samples_.back().moved = sample.moved;
    else
        samples_.push_back(sample);
    // The oldest sample kept is the last one at or before the span's start: the rate interpolates
    // there, so reports far apart do not make it jump.
    while (samples_.size() > 2 && samples_[1].at <= now - Rate_Span) samples_.pop_front();
}

void RunMeter::fileEnds() {
    pairMoved_ += fileDone_;
    movedBefore_ += fileDone_;
    fileDone_ = 0;
}

int64_t RunMeter::doneBytes() const {
    if (pair_ < 1 || pair_ > static_cast<int32_t>(pairBytes_.size())) return std::min(passed_, totalBytes_);
    // A file that grew since the selection was counted moves no further than its pair's share.
    return passed_ + std::min(pairMoved_ + fileDone_, pairBytes_[static_cast<size_t>(pair_ - 1)]);
}

double RunMeter::fraction() const {
    if (totalBytes_ > 0) return static_cast<double>(doneBytes()) / static_cast<double>(totalBytes_);
    if (count_ > 0) return std::clamp(static_cast<double>(pair_ - 1) / count_, 0.0, 1.0);
    return 0;
}

std::optional<double> RunMeter::bytesPerSecond(Ms now) const {
    if (samples_.size() < 2) return std::nullopt;
    const Sample& last = samples_.back();
    if (now - last.at > StallSpan) return std::nullopt;
    Sample start = samples_.front();
    const Ms from = last.at - Rate_Span;
    if (start.at < from) {
        const Sample& next = samples_[1];
        start = {from,
                 start.moved + (next.moved - start.moved) * (from - start.at).count() / (next.at - start.at).count()};
    }
    const Ms span = last.at - start.at;
    if (span <= Ms{0}) return std::nullopt;
    return static_cast<double>(last.moved - start.moved) * 1000.0 / static_cast<double>(span.count());
}

std::optional<RunMeter::Ms> RunMeter::timeLeft(Ms now) const {
    const std::optional<double> rate = bytesPerSecond(now);
    if (!rate || *rate <= 0) return std::nullopt;
    const auto left = static_cast<double>(totalBytes_ - doneBytes());
    return Ms{static_cast<int64_t>(std::ceil(left * 1000.0 / *rate))};
}

}  // namespace zelvorn
