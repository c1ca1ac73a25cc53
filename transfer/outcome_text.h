#pragma once
// The one message a run shows for a pair or a file it handled, worded from the record of where
// each file ended up: 「…できませんでした」 only where the destination does not hold the new pair
// whole, and every file left, kept or in doubt named.

#include "platform/operation.h"
#include "transfer/outcome.h"

#include <QString>

namespace zelvorn {

// Empty where the record holds no failure: nothing to tell, or the user cancelled.
QString transferText(Operation operation, const Outcome& outcome);

// The pair's movie file, which a delete keeps while its index file's removal is in doubt, and
// whether it is there to keep.
struct KeptMovie {
    enum class There : uint8_t { No, Yes, CannotTell };
    QString file;
    There there = There::No;
};

// A delete of one file; movie: the pair's movie file where the file is its index file.
QString deleteText(const Outcome& outcome, const KeptMovie& movie = {});

}  // namespace zelvorn
