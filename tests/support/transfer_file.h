#pragma once
// One file copied or moved whole, as a run does it for each file: what a folder's earlier crash
// left cleared, the file staged, then committed. For tests and benchmarks of the engine alone.

#include "transfer/file_operation.h"

namespace zelvorn::testing {

inline OperationResult transferFile(FileOperation& engine, Operation operation, const QString& from,
                                    const QString& to) {
    StagedFile staged;
    engine.clearLeftovers(to);
    if (const auto r = engine.stage(operation, from, to, staged); r != OperationResult::Done) return r;
    return engine.commit(staged);
}

inline OperationResult transferFile(FileOperation&& engine, Operation operation, const QString& from,
                                    const QString& to) {
    return transferFile(engine, operation, from, to);
}

}  // namespace zelvorn::testing
