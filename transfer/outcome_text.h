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

// A delete of one file; movie: the pair's movie file, which stays while its index file's removal
// is in doubt (none when the file is the movie file itself).
QString deleteText(const Outcome& outcome, const QString& movie);

}  // namespace zelvorn
