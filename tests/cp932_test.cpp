#include "platform/cp932.h"

#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <QByteArray>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace zelvorn {
namespace {

// The host's converter run over the whole text, one U+FFFD for each byte where no character
// starts and the text going on after it: what the decoder's tables must give.
QString throughTheConverter(iconv_t cd, const QByteArray& bytes) {
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::u16string text(static_cast<size_t>(bytes.size()) * 2, u'\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    size_t outLeft = text.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (::iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
        EXPECT_TRUE(errno == EILSEQ || errno == EINVAL) << errno;
        const char16_t replacement = u'\uFFFD';
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
    }
    return QString::fromUtf16(text.data(), reinterpret_cast<char16_t*>(out) - text.data());
}

TEST(Cp932, DecodesEveryByteAndPairAndTextAsTheHostsConverterDoes) {
    const iconv_t cd = ::iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the host has no converter for code page 932";
    int differences = 0;
    const auto check = [&](const QByteArray& bytes) {
        const QString expected = throughTheConverter(cd, bytes);
        const QString decoded = fromCp932(bytes);
        if (decoded != expected && ++differences <= 10)
            ADD_FAILURE() << bytes.toHex(' ').toStdString() << ": " << decoded.toStdString() << " in place of "
                          << expected.toStdString();
    };
    // Every pair, and each pair with a byte after it, which a cut-off lead byte leaves to stand
    // on its own; every single byte is a pair's first.
    for (int first = 0; first < 256; ++first) {
        check(QByteArray(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second) {
            const char pair[] = {static_cast<char>(first), static_cast<char>(second), 'A'};
            check(QByteArray(pair, 2));
            check(QByteArray(pair, 3));
        }
    }
    // Texts of lead bytes, trail bytes and ASCII mixed at random.
    std::mt19937 random(932);
    const char bytes[] = {'\x81', '\x82', '\x83', '\x88', '\x9F', '\xE0', '\xEA', '\xED', '\xF0', '\xFA', '\xFC',
                          '\x40', '\x5C', '\x7E', '\x7F', '\x80', '\xA0', '\xA1', '\xDF', '\xFD', '\x00', 'A'};
    for (int n = 0; n < 20000; ++n) {
        QByteArray text;
        for (unsigned length = random() % 12; length > 0; --length) text += bytes[random() % sizeof bytes];
        check(text);
    }
    ::iconv_close(cd);
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace zelvorn
