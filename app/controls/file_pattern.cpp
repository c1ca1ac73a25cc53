/*
 * Splits a pattern on ';' into wildcards and tests names against them, comparing letters after
 * text_order folding. A trimmed part that starts with '*' and has no other '*' or '?' is kept as
 * its tail alone and tested against the name's end. Any other part goes through a matcher that
 * backtracks to the last '*'. A name matches when any wildcard accepts it, so an empty pattern
 * matches nothing.
 */
#include "app/controls/file_pattern.h"

#include "platform/text_order.h"

#include <QStringList>
#include <algorithm>

namespace zelvorn {

namespace {

bool sameLetters(QChar a, QChar b) { return text_order::fold(a.unicode()) == text_order::fold(b.unicode()); }

bool wildcardMatch(QStringView wildcard, QStringView name) {
    qsizetype w = 0, n = 0, starW = -1, starN = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == u'*') {
            starW = w++;
            starN = n;
        } else if (w < wildcard.size() && (wildcard[w] == u'?' || sameLetters(wildcard[w], name[n]))) {
            ++w;
            ++n;
        } else if (starW >= 0) {
            // No literal match here: the last '*' takes one more name character and matching
            // resumes after it. For "a*c" against "abc", 'c' fails on 'b', so the star takes 'b'
            // and 'c' then matches 'c'.
            w = starW + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == u'*') ++w;
    return w == wildcard.size();
}

}  // namespace

FilePattern::FilePattern(const QString& pattern) {
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" means every file, as it always has, with or without a dot in the name.
        const QString text = part.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : part.trimmed();
        const QStringView rest = QStringView(text).mid(1);
        // For "*.mai" the tail is ".mai", a suffix test; "a*" or "*.m?i" are not, as they lack the
        // leading '*' or hold another wildcard.
        const bool suffixOnly = text.startsWith(u'*') && !rest.contains(u'*') && !rest.contains(u'?');
        wildcards_.push_back({suffixOnly ? rest.toString() : text, suffixOnly});
    }
}

bool FilePattern::matches(QStringView name) const {
    return std::any_of(wildcards_.begin(), wildcards_.end(), [name](const Wildcard& w) {
        if (!w.suffixOnly) return wildcardMatch(w.text, name);
        return name.size() >= w.text.size() && text_order::equalFolded(name.right(w.text.size()), w.text);
    });
}

}  // namespace zelvorn
