#include "platform/cp932.h"

#include "platform/failure.h"

#include <iconv.h>
#include <QSysInfo>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zelvorn {

namespace {

// Two values no character has: a byte that starts a two-byte character, and a byte or a pair of
// bytes that makes no character.
constexpr char32_t Starts_Pair = 0xFFFF;
constexpr char32_t No_Character = 0xFFFE;

// The host's converter asked once for each byte, and once for each pair that a lead byte starts
// the first time that lead byte comes: after that a name is decoded by looking its bytes up,
// several times quicker than a call into the converter for each name of a list.
class Table {
public:
    Table() : cd_(::iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UCS-4LE" : "UCS-4BE", "CP932")) {
        if (!ok()) return;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            single_[static_cast<size_t>(b)] = convert(&byte, 1);
        }
    }
    ~Table() {
        if (ok()) ::iconv_close(cd_);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    char32_t single(uint8_t byte) const { return single_[byte]; }
    char32_t pair(uint8_t lead, uint8_t trail) {
        auto& starting = pairs_[lead];
        if (!starting) {
            starting = std::make_unique<std::array<char32_t, 256>>();
            for (int t = 0; t < 256; ++t) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(t)};
                (*starting)[static_cast<size_t>(t)] = convert(bytes, 2);
            }
        }
        return (*starting)[trail];
    }

private:
    // The one character that all the bytes make, or what they are short of one.
    char32_t convert(const char* bytes, size_t size) {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char32_t characters[2];
        char* in = const_cast<char*>(bytes);
        size_t inLeft = size;
        char* out = reinterpret_cast<char*>(characters);
        size_t outLeft = sizeof characters;
        if (::iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            return outLeft == sizeof characters - sizeof(char32_t) ? characters[0] : No_Character;
        // EILSEQ: no character starts here; EINVAL: the bytes end inside a character.
        if (errno == EINVAL) return size == 1 ? Starts_Pair : No_Character;
        if (errno == EILSEQ) return No_Character;
        throw Failure(Cause::Internal, QStringLiteral("Code page 932 conversion failed"));
    }

    iconv_t cd_;
    std::array<char32_t, 256> single_{};
    std::array<std::unique_ptr<std::array<char32_t, 256>>, 256> pairs_;
};

// Encoding is rare (the sample's names), so it opens a converter of its own each time.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

const char* utf16() { return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE"; }

}  // namespace

QString fromCp932(QByteArrayView bytes) {
    thread_local Table table;
    if (!table.ok()) throw Failure(Cause::Internal, QStringLiteral("No converter for code page 932"));

    // One or two bytes make one character and a bad byte one U+FFFD, so the text never has more
    // UTF-16 units than there are bytes: a character past the basic plane, which takes two, would
    // have come from two.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        char32_t c = table.single(byte);
        if (c == Starts_Pair) {
            c = i + 1 < bytes.size() ? table.pair(byte, static_cast<uint8_t>(bytes[i + 1])) : No_Character;
            if (c != No_Character) ++i;
        }
        // A bad byte, a lead byte cut off included, is one U+FFFD, and the text goes on after it.
        if (c == No_Character) c = U'\uFFFD';
        if (QChar::requiresSurrogates(c)) {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        } else {
            *out++ = QChar(static_cast<char16_t>(c));
        }
    }
    text.truncate(out - text.data());
    return text;
}

QByteArray toCp932(const QString& text) {
    const Converter converter("CP932", utf16());
    if (!converter.ok()) throw Failure(Cause::Internal, QStringLiteral("No converter for code page 932"));
    // No character takes more than two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char* out = bytes.data();
    size_t outLeft = static_cast<size_t>(bytes.size());
    if (::iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        throw Failure(Cause::InvalidCall, QStringLiteral("No code page 932 character for \"%1\"")
                                              .arg(text.mid(text.size() - qsizetype(inLeft / 2), 1)));
    bytes.truncate(out - bytes.data());
    return bytes;
}

}  // namespace zelvorn
