#pragma once
// The data phase of a copy: every byte of one open file into another.

#include "platform/file_system.h"
#include "transfer/progress.h"

namespace zelvorn {

// Copies the size bytes of the source from its start, in the kernel where it can and with large
// reads and writes where it cannot, reporting the bytes done after each step, and flushes the
// copy to its disk: the data is on the disk when it returns 0. Otherwise it returns ECANCELED once
// report answers stop, the errno of the step that failed, or EIO when the source ended at another
// size than it had: a copy is whole or it is no copy.
int copyData(FileSystem& files, int from, int to, int64_t size, const ProgressReport& report);

}  // namespace zelvorn
