#include "platform/text_order.h"

#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace zelvorn {
namespace {

// Names that tie in the sort's quick keys and part only later: a shared beginning, letter case,
// lengths on both sides of the first dozen characters, letters beyond ASCII (folded or not, a
// surrogate pair among them), the characters on either side of A and Z, and exact repeats.
std::vector<QString> awkwardNames(std::mt19937& random, int count) {
    const QString stems[] = {QString(), QStringLiteral("P000000"), QStringLiteral("m0001.mai"),
                             QStringLiteral("ABCDEFGHIJKL"), QString::fromUtf8("録画テスト")};
    const QString letters = QString::fromUtf8("aAbB0.~_@Z[`z{éÉßΣσς録🎬");
    std::vector<QString> names;
    for (int i = 0; i < count; ++i) {
        QString name = stems[random() % std::size(stems)];
        for (unsigned n = random() % 15; n > 0; --n) name += letters[random() % letters.size()];
        names.push_back(name);
    }
    return names;
}

TEST(TextOrder, SortByTextGivesTheOrderOfAStableSortByTheComparison) {
    std::mt19937 random(18);
    for (const int count : {0, 1, 2, 3, 40, 3000}) {
        const std::vector<QString> names = awkwardNames(random, count);
        std::vector<int> expected(names.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return text_order::compare(names[a], names[b]) < 0; });

        // Rows that repeat a text keep their order: the items are positions, as when the list
        // re-sorts its rows.
        std::vector<int> order(names.size());
        std::iota(order.begin(), order.end(), 0);
        sortByText(order, [&](int i) -> const QString& { return names[static_cast<size_t>(i)]; });
        EXPECT_EQ(order, expected) << count << " names";

        QStringList texts(names.begin(), names.end());
        sortByText(texts, [](const QString& t) -> const QString& { return t; });
        QStringList expectedTexts;
        for (const int i : expected) expectedTexts.append(names[static_cast<size_t>(i)]);
        EXPECT_EQ(texts, expectedTexts) << count << " names";
        sortByText(texts, [](const QString& t) -> const QString& { return t; });
        EXPECT_EQ(texts, expectedTexts) << "sorted again, " << count << " names";
    }
}

TEST(TextOrder, LettersWithoutTheirCaseComeFirstThenLengthThenCase) {
    QStringList names{"b.Mai", "M0001.MAI", "m0001.mqv", "M0001.MQV", "a", "A", "ab", "AB", "Ab", "é", "É", "f"};
    sortByText(names, [](const QString& t) -> const QString& { return t; });
    EXPECT_EQ(names, (QStringList{"A", "a", "AB", "Ab", "ab", "b.Mai", "f", "M0001.MAI", "M0001.MQV", "m0001.mqv",
                                  QString::fromUtf8("É"), QString::fromUtf8("é")}));
}

}  // namespace
}  // namespace zelvorn
