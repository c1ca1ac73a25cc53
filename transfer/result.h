#pragma once
// How a step, a file's operation or a pair's commit ended: done, or stopped for a cause, a cancel
// by the user among them. A cause converts to a result, so a step returns the cause it met.

#include "platform/cause.h"

namespace zelvorn {

class Result {
public:
    static const Result Done;

    constexpr Result(Cause cause) : failed_(true), cause_(cause) {}  // NOLINT: a cause is a result

    constexpr bool ok() const { return !failed_; }
    constexpr bool cancelled() const { return failed_ && cause_ == Cause::Cancelled; }
    // What stopped it; Other for a result that is done.
    constexpr Cause cause() const { return failed_ ? cause_ : Cause::Other; }

    friend constexpr bool operator==(Result, Result) = default;

private:
    constexpr Result() = default;

    bool failed_ = false;
    Cause cause_ = Cause::Other;
};

inline constexpr Result Result::Done{};

}  // namespace zelvorn
