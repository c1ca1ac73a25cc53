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

// Units that are the same need no folding: most of two names in one folder are.
inline bool equalFolded(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

inline int compare(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        const char16_t x = fold(a[i].unicode()), y = fold(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace text_order

namespace text_order::detail {

// A text's first twelve folded units, four to a word with the first unit highest and zeros past
// the end, so that the words in order compare as the texts do as far as they reach.
struct Key {
    uint64_t words[3];
    size_t at;  // the item's position
};

// A key word's four units folded; four ASCII units, as names mostly hold, at once: each unit from
// 'A' on gains 0x80, which it loses again past 'Z', and what is left becomes the 0x20 between
// the cases.
inline uint64_t foldWord(uint64_t word) {
    constexpr uint64_t lanes = 0x0001000100010001;
    if ((word & 0xFF80 * lanes) == 0) {
        const uint64_t fromA = word + (0x80 - u'A') * lanes;
        const uint64_t pastZ = word + (0x80 - u'Z' - 1) * lanes;
        return word | ((fromA & ~pastZ & 0x80 * lanes) >> 2);
    }
    uint64_t folded = 0;
    for (int shift = 0; shift < 64; shift += 16)
        folded |= uint64_t{fold(static_cast<char16_t>(word >> shift))} << shift;
    return folded;
}

inline Key keyOf(QStringView text, size_t at) {
    Key key{{}, at};
    const char16_t* const units = text.utf16();
    const size_t count = static_cast<size_t>(std::min<qsizetype>(text.size(), 12));
    for (size_t w = 0, first = 0; w < 3; ++w, first += 4) {
        uint64_t word = 0;
        if (first + 4 <= count)
            word = uint64_t{units[first]} << 48 | uint64_t{units[first + 1]} << 32 | uint64_t{units[first + 2]} << 16 |
                   units[first + 3];
        else
            for (size_t c = first; c < count; ++c) word |= uint64_t{units[c]} << (48 - 16 * (c - first));
        key.words[w] = foldWord(word);
    }
    return key;
}

inline bool sameWords(const Key& a, const Key& b) {
    return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2];
}

// Sorts keys by their words, keeping the order of equal ones: a byte at a time from the least
// significant, with no comparison at all. Only the bytes in which keys differ take a pass: a
// folder of names such as M0001.MAI needs a handful of the 24.
inline void radixSort(std::vector<Key>& keys) {
    uint64_t differs[3] = {0, 0, 0};
    for (const Key& key : keys)
        for (int w = 0; w < 3; ++w) differs[w] |= key.words[w] ^ keys.front().words[w];
    std::vector<Key> moved(keys.size());
    for (int w = 2; w >= 0; --w) {
        for (int shift = 0; shift < 64; shift += 8) {
            if (((differs[w] >> shift) & 0xFF) == 0) continue;
            size_t count[256] = {};
            for (const Key& key : keys) ++count[(key.words[w] >> shift) & 0xFF];
            size_t next = 0;
            for (size_t& c : count) next += std::exchange(c, next);
            for (const Key& key : keys) moved[count[(key.words[w] >> shift) & 0xFF]++] = key;
            keys.swap(moved);
        }
    }
}

}  // namespace text_order::detail

// Sorts items by text(item); items whose texts are the same keep their order. Lists of tens of
// thousands of names are sorted on every refresh, so the texts are compared in full only where
// their first twelve folded units are the same.
template <typename Items, typename Text>
void sortByText(Items& items, Text text) {
    using text_order::detail::Key;
    const size_t n = static_cast<size_t>(items.size());
    // Rows built from a sorted file list come sorted already.
    size_t checked = 1;
    while (checked < n && text_order::compare(text(items[checked - 1]), text(items[checked])) <= 0) ++checked;
    if (checked >= n) return;

    std::vector<Key> keys;
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) keys.push_back(text_order::detail::keyOf(text(items[i]), i));
    text_order::detail::radixSort(keys);
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end =
            std::find_if_not(run + 1, keys.end(), [&](const Key& k) { return text_order::detail::sameWords(*run, k); });
        if (end - run > 1)
            std::sort(run, end, [&](const Key& a, const Key& b) {
                if (const int c = text_order::compare(text(items[a.at]), text(items[b.at])); c != 0) return c < 0;
                return a.at < b.at;
            });
        run = end;
    }

    Items sorted;
    sorted.reserve(items.size());
    for (const Key& k : keys) sorted.push_back(std::move(items[k.at]));
    items = std::move(sorted);
}

}  // namespace zelvorn
