#pragma once
// The time a run measures its work by: the machine's steady clock, or one a test moves by hand.

#include <chrono>

namespace zelvorn {

class Clock {
public:
    virtual ~Clock() = default;
    // Time since some fixed moment; never goes back. Safe from any thread.
    virtual std::chrono::milliseconds now() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::milliseconds now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

inline const Clock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace zelvorn
