/*
 * Runs readSourceName on one byte view and sorts out what came back. A Failure whose cause is
 * Overflow, PastEnd or BadRecord is an expected rejection: its reporter code is kept and nothing
 * counts as broken. Any other Failure, or a std::exception that is no Failure, is recorded as a
 * broken rule. A name that was read is then checked against the file's size and Longest_Name.
 */
#include "fuzz/index_reader_harness.h"

#include "movies/index_reader.h"
#include "platform/failure.h"
#include "transfer/error_reporter.h"

namespace zelvorn::fuzzing {

namespace {

// The largest name two header numbers below 0x8000 can describe.
constexpr qsizetype Longest_Name = 0x7FFF - 1;

}  // namespace

ReadOutcome readIndexBytes(QByteArrayView bytes) {
    ReadOutcome outcome;
    try {
        outcome.name = readSourceName(bytes);
    } catch (const Failure& failure) {
        outcome.failure = reporterCode(failure);
        const bool known =
            failure.cause == Cause::Overflow || failure.cause == Cause::PastEnd || failure.cause == Cause::BadRecord;
        if (!known) outcome.broken = QStringLiteral("a failure the reader does not raise: ") + failure.description;
        return outcome;
    } catch (const std::exception& e) {
        outcome.broken = QStringLiteral("an exception that is no failure: ") + QString::fromLocal8Bit(e.what());
        return outcome;
    }
    // fromCp932 makes at most one UTF-16 unit from each byte, and the name holds at most F-E-1
    // bytes. So a name longer than the input, or longer than 0x7FFE, means the reader's bounds
    // were not kept.
    if (outcome.name.size() > bytes.size() || outcome.name.size() > Longest_Name)
        outcome.broken = QStringLiteral("the name is longer than the file allows");
    return outcome;
}

}  // namespace zelvorn::fuzzing
