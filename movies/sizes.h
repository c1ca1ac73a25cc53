#pragma once
// Sizes as the window shows them.

#include <QString>
#include <cstdint>

namespace zelvorn {

// Bytes in kilobytes, as "0,0" formats them: rounded to the nearest whole number with halves away
// from zero, groups of three digits separated by ",", at least two digits ("00", "01", "1,024").
QString kilobyteText(int64_t bytes);

// What the size labels append to a kilobyte text.
inline const QString KByte_Suffix = QStringLiteral(" KByte");

// A pair's two files' sizes, as they were read: 0 for a file that has none.
struct PairSizes {
    int64_t index = 0;
    int64_t movie = 0;
};

// A pair's size in the list: both files together, or 0 when the movie file has no bytes (or
// none could be had), so such a pair never looks like something to transfer.
constexpr int64_t pairSize(int64_t indexBytes, int64_t movieBytes) {
    return movieBytes != 0 ? indexBytes + movieBytes : 0;
}

}  // namespace zelvorn
