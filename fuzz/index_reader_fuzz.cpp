// libFuzzer entry: arbitrary bytes as an index file, read under the sanitizers.

#include "fuzz/index_reader_harness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto outcome = zelvorn::fuzzing::readIndexBytes(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!outcome.broken.isEmpty()) {
        std::fprintf(stderr, "index reader: %s\n", qPrintable(outcome.broken));
        std::abort();
    }
    return 0;
}
