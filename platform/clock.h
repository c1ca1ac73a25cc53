#pragma once
// The time a run measures its work by: the machine's steady clock (steady_clock.h), or one a test
// moves by hand.

#include <chrono>

namespace zelvorn {

class Clock {
public:
    virtual ~Clock() = default;
    // Time since some fixed moment; never goes back. Safe from any thread.
    virtual std::chrono::milliseconds now() const = 0;
};

}  // namespace zelvorn
