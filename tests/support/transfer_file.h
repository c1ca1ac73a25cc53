#pragma once
// One file copied or moved whole, as a run does it for each file of a pair: what a folder's
// earlier crash left cleared, the file staged, then committed on its own. For tests and benchmarks
// of the engine's steps on a single file; the program commits files in pairs only.

#include "transfer/file_operation.h"

namespace zelvorn::testing {

// A lone staged file takes its name and a move's source goes, under the pair's rules: a failure
// is undone as far as that loses nothing, and told once with what was left where.
OperationResult commitLone(FileOperation& engine, StagedFile& staged);

inline OperationResult transferFile(FileOperation& engine, Operation operation, const QString& from,
                                    const QString& to) {
    StagedFile staged;
    engine.clearLeftovers(to);
    if (const auto r = engine.stage(operation, from, to, staged); r != OperationResult::Done) return r;
    return commitLone(engine, staged);
}

inline OperationResult transferFile(FileOperation&& engine, Operation operation, const QString& from,
                                    const QString& to) {
    return transferFile(engine, operation, from, to);
}

}  // namespace zelvorn::testing
