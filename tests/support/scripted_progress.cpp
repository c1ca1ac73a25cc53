/*
 * Pairs each progress run with the next queued expectation and checks its file name and total. It
 * then runs the work directly, with a callback that checks each report and decides whether to go
 * on. verify, also run by the destructor, reports what was never used.
 */
#include "tests/support/scripted_progress.h"

#include <gtest/gtest.h>

namespace zelvorn::testing {

ScriptedProgress::~ScriptedProgress() { verify(); }

ScriptedProgress& ScriptedProgress::expect(const QString& fileName, int64_t totalBytes,
                                           std::optional<int64_t> cancelAt) {
    expected_.push_back({fileName, totalBytes, cancelAt});
    return *this;
}

int ScriptedProgress::run(const ProgressTask& task, const DataWork& work) {
    std::optional<int64_t> cancelAt;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected progress for " << task.fileName.toStdString();
    } else {
        const Expected e = expected_.front();
        expected_.pop_front();
        EXPECT_EQ(task.fileName.toStdString(), e.fileName.toStdString()) << "progress file name";
        EXPECT_EQ(task.totalBytes, e.totalBytes) << "progress total";
        cancelAt = e.cancelAt;
    }
    // Starts below zero, so a first report of 0 passes the never-backwards check.
    int64_t previous = -1;
    return work([&](int64_t done) {
        EXPECT_GE(done, previous) << "progress goes back";
        EXPECT_LE(done, task.totalBytes) << "progress beyond the total";
        previous = lastReported_ = done;
        // False cancels: with cancelAt 4096 a report of 4096 stops, and with cancelAt 0 the first
        // report stops.
        return !cancelAt || done < *cancelAt;
    });
}

void ScriptedProgress::verify() {
    for (const Expected& e : expected_) ADD_FAILURE() << "expected progress never came: " << e.fileName.toStdString();
    expected_.clear();
}

}  // namespace zelvorn::testing
