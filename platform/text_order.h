#pragma once
// The order in which lists show names: letter case ignored, then exact, then as they came.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelvorn {

namespace text_order {

// Letter case folded one UTF-16 unit at a time, with a quick way for ASCII.
inline char16_t fold(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    return QChar::toCaseFolded(c);
}

inline bool equalFolded(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

inline int compare(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i].unicode()), y = fold(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace text_order

// Sorts items by text(item). Lists of tens of thousands of names are sorted on every refresh,
// so each text's first eight folded units are packed into two integers once, and most
// comparisons end there without touching the strings.
template <typename Items, typename Text>
void sortByText(Items& items, Text text) {
    const size_t n = static_cast<size_t>(items.size());
    // Rows built from a sorted file list come sorted already.
    size_t checked = 1;
    while (checked < n && text_order::compare(text(items[checked - 1]), text(items[checked])) <= 0) ++checked;
    if (checked >= n) return;

    struct Key {
        uint64_t prefix[2];
        size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const QString& t = text(items[i]);
        Key key{{0, 0}, i};
        for (qsizetype c = 0; c < 8 && c < t.size(); ++c)
            key.prefix[c / 4] |= uint64_t{text_order::fold(t[c].unicode())} << (48 - 16 * (c % 4));
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix[0] != b.prefix[0]) return a.prefix[0] < b.prefix[0];
        if (a.prefix[1] != b.prefix[1]) return a.prefix[1] < b.prefix[1];
        if (const int c = text_order::compare(text(items[a.at]), text(items[b.at])); c != 0) return c < 0;
        return a.at < b.at;
    });
    Items sorted;
    sorted.reserve(items.size());
    for (const Key& k : keys) sorted.push_back(std::move(items[k.at]));
    items = std::move(sorted);
}

}  // namespace zelvorn
