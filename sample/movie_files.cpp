#include "sample/movie_files.h"

#include "platform/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zelvorn::sample {

namespace {

// Where the handheld puts the name: the marker, then the name, within a header of fixed size.
constexpr int Header_Size = 2048;
constexpr int Name_Marker_Offset = 0x11F;
constexpr int Name_Start_Offset = 88;
constexpr int Name_End_Offset = 96;
constexpr char Name_Marker = char(0xD9);

void putNumber(QByteArray& bytes, int offset, int value) {
    bytes[offset] = char(value >> 8);
    bytes[offset + 1] = char(value & 0xFF);
}

}  // namespace

QByteArray indexFile(const QString& sourceName) {
    const QByteArray name = toCp932(sourceName);
    const int start = Name_Marker_Offset + 1;
    QByteArray bytes(std::max<qsizetype>(Header_Size, start + name.size()), '\0');
    bytes[Name_Marker_Offset] = Name_Marker;
    bytes.replace(start, name.size(), name);
    // The two numbers: where the name starts, and that plus its length plus one.
    putNumber(bytes, Name_Start_Offset, start);
    putNumber(bytes, Name_End_Offset, start + int(name.size()) + 1);
    return bytes;
}

QByteArray movieBytes(qint64 size, uint32_t seed) {
    QByteArray bytes(size, '\0');
    uint32_t x = seed | 1;  // xorshift never leaves zero
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes, qint64 size) {
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           file.resize(std::max<qint64>(size, bytes.size()));
}

}  // namespace zelvorn::sample
