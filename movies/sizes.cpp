#include "movies/sizes.h"

namespace zelvorn {

QString kilobyteText(int64_t bytes) {
    // Whole numbers only, so the largest sizes round exactly. The magnitude is taken unsigned,
    // which holds even the most negative value.
    const bool negative = bytes < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    const uint64_t kilobytes = magnitude / 1024 + (magnitude % 1024 >= 512 ? 1 : 0);

    QString digits = QString::number(kilobytes);
    if (digits.size() < 2) digits.prepend(QLatin1Char('0'));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return negative && kilobytes != 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace zelvorn
