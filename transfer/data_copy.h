#pragma once
// The data phase of a copy: every byte of one open file into another.

#include "platform/file_system.h"
#include "transfer/run_host.h"

namespace zelvorn {

// The file a failed step was about: the one read, the one written, or either (the kernel's copy
// does not say).
enum class FaultSide { Source, Destination, Either };

// Copies the size bytes of the source from its start, in the kernel where it can and with large
// reads and writes where it cannot, reporting the bytes done after each step. The caller flushes
// the copy once its time and mode are set. Returns 0, ECANCELED once report answers stop, the
// errno of the step that failed (with its side), or EIO when the source ended at another size
// than it had: a copy is whole or it is no copy.
int copyData(FileSystem& files, int from, int to, int64_t size, const ProgressReport& report, FaultSide& side);

}  // namespace zelvorn
