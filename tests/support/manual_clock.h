#pragma once
// A clock that moves only when the test moves it.

#include "platform/clock.h"

#include <atomic>
#include <cstdint>

namespace zelvorn::testing {

class ManualClock final : public Clock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(now_.load()); }
    void advance(std::chrono::milliseconds by) { now_ += by.count(); }

private:
    std::atomic<int64_t> now_ = 1000;
};

}  // namespace zelvorn::testing
