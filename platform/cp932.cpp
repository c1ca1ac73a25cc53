#include "platform/cp932.h"

#include "platform/failure.h"

#include <iconv.h>
#include <QSysInfo>
#include <cerrno>
#include <cstring>

namespace zelvorn {

namespace {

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
    // Opening a converter costs more than converting a short name, so each thread keeps one.
    thread_local const Converter converter(utf16(), "CP932");
    if (!converter.ok()) throw Failure(ErrorCode::InternalError, QStringLiteral("No converter for code page 932"));

    // One or two bytes make one character and a bad byte one U+FFFD, so the text never has more
    // characters than there are bytes.
    ::iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char* out = reinterpret_cast<char*>(start);
    size_t outLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    while (inLeft > 0) {
        if (::iconv(converter.get(), &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno != EILSEQ && errno != EINVAL)
            throw Failure(ErrorCode::InternalError, QStringLiteral("Code page 932 conversion failed"));
        // EILSEQ: no character starts here; EINVAL: the text ends inside a character.
        if (outLeft < sizeof(char16_t))
            throw Failure(ErrorCode::InternalError, QStringLiteral("Code page 932 conversion overran"));
        const char16_t replacement = u'\uFFFD';
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
    }
    text.truncate(reinterpret_cast<char16_t*>(out) - start);
    return text;
}

QByteArray toCp932(const QString& text) {
    const Converter converter("CP932", utf16());
    if (!converter.ok()) throw Failure(ErrorCode::InternalError, QStringLiteral("No converter for code page 932"));
    // No character takes more than two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char* out = bytes.data();
    size_t outLeft = static_cast<size_t>(bytes.size());
    if (::iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        throw Failure(ErrorCode::InvalidCall, QStringLiteral("No code page 932 character for \"%1\"")
                                                  .arg(text.mid(text.size() - qsizetype(inLeft / 2), 1)));
    bytes.truncate(out - bytes.data());
    return bytes;
}

}  // namespace zelvorn
