/*
 * Gives one shared Clock whose now() reads std::chrono::steady_clock, truncated to whole
 * milliseconds since its epoch, so it never goes backward.
 */
#include "platform/steady_clock.h"

namespace zelvorn {

namespace {

class SteadyClock final : public Clock {
public:
    std::chrono::milliseconds now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

}  // namespace

const Clock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace zelvorn
