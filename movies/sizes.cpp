#include "movies/sizes.h"

#include <iterator>

namespace zelvorn {

QString kilobyteText(int64_t bytes) {
    // Whole numbers only, so the largest sizes round exactly. The magnitude is taken unsigned,
    // which holds even the most negative value.
    const bool negative = bytes < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    const uint64_t kilobytes = magnitude / 1024 + (magnitude % 1024 >= 512 ? 1 : 0);

    // Written from the last digit back into a buffer, so the text is made once: the list makes
    // one a row. 20 digits, 6 separators and a sign at most.
    char16_t text[27];
    char16_t* const end = text + std::size(text);
    char16_t* at = end;
    uint64_t rest = kilobytes;
    for (int digits = 0; digits < 2 || rest != 0; ++digits) {
        if (digits > 0 && digits % 3 == 0) *--at = u',';
        *--at = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    }
    if (negative && kilobytes != 0) *--at = u'-';
    return QStringView(at, end).toString();
}

}  // namespace zelvorn
