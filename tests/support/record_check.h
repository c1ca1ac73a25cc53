#pragma once
// A run's record of where each file ended up, held against the tree it left and against the
// messages it showed: each file where the record says, each message naming exactly the files the
// record says failed, were left or were kept, with the failure's cause, and headed
// 「…できませんでした」 exactly where the destination does not hold the new pair whole; and
// each file whose name was given or taken away before a flush of its folder failed in doubt.

#include "tests/support/pair_run_scenarios.h"
#include "transfer/outcome.h"

#include <QStringList>
#include <vector>

namespace zelvorn::testing {

// model: the file system the run went over, whose flushes tell which names are in doubt.
QStringList recordViolations(const PairRunScene& scene, const ModelFileSystem& model,
                             const std::vector<Outcome>& outcomes, const FileTree& end,
                             const QStringList& failureMessages);

}  // namespace zelvorn::testing
