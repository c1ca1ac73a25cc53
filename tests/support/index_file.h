#pragma once
// Index files for tests: the two header numbers, the marker and the source name's bytes.

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace zelvorn::testing {

// Neither zero nor the marker, so a name read from the wrong place shows.
inline constexpr char Index_Filler = '~';

// E at offset 88 and F at 96 (big-endian), the marker 0xD9 at markerOffset (none when negative)
// and nameBytes right after it; every other byte is the filler. totalSize cuts or pads the file;
// a negative one leaves 16 filler bytes after the name, so reading too far shows too.
inline QByteArray indexFile(uint16_t e, uint16_t f, int markerOffset, const QByteArray& nameBytes, int totalSize = -1) {
    const int nameEnd = markerOffset >= 0 ? markerOffset + 1 + int(nameBytes.size()) : 0;
    QByteArray bytes(std::max({98, nameEnd + 16, totalSize}), Index_Filler);
    if (markerOffset >= 0) {
        bytes[markerOffset] = char(0xD9);
        bytes.replace(markerOffset + 1, nameBytes.size(), nameBytes);
    }
    bytes[88] = char(e >> 8);
    bytes[89] = char(e & 0xFF);
    bytes[96] = char(f >> 8);
    bytes[97] = char(f & 0xFF);
    if (totalSize >= 0) bytes.truncate(totalSize);
    return bytes;
}

}  // namespace zelvorn::testing
