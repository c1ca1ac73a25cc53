#include "movies/index_reader.h"

#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/host_files.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelvorn {

namespace {

// Two big-endian header numbers point at the name: E is where it starts, F-1 where it ends.
constexpr int64_t Name_Start_Offset = 88;
constexpr int64_t Name_End_Offset = 96;
constexpr uint8_t Name_Marker = 0xD9;

// Bytes already in memory, read like a file: a read past the end gives fewer bytes.
struct ByteSource {
    QByteArrayView bytes;
    qsizetype readInto(int64_t offset, char* buffer, qsizetype size) const {
        if (offset >= bytes.size()) return 0;
        const qsizetype n = std::min<qsizetype>(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, static_cast<size_t>(n));
        return n;
    }
};

// Reads one index file from any source with readInto(); where names it in a failure's text.
template <typename Source>
class NameReader {
public:
    NameReader(const Source& source, const QString& where) : source_(source), where_(where) {}

    QString read() const {
        const int32_t e = headerNumber(Name_Start_Offset);
        const int32_t f = headerNumber(Name_End_Offset);
        const int32_t length = f - e - 1;

        // Writers put the marker one byte early or late now and then; the expected place wins.
        int64_t start = -1;
        for (const int64_t marker : {int64_t{e} - 1, int64_t{e} - 2, int64_t{e}}) {
            if (markerAt(marker)) {
                start = marker + 1;
                break;
            }
        }
        if (start < 0) return {};

        // A name of no length is simply empty. A negative length (F below E+1) is a damaged
        // header, but it asks for no read and no seek that could fail, so it is as quiet as a
        // missing marker: the row just shows no source name.
        if (length <= 0) return {};

        // Names are short; the buffer is on the stack for them, one allocation less a row.
        QVarLengthArray<char, 256> name(length);
        if (source_.readInto(start, name.data(), length) < length)
            throw damaged(Cause::PastEnd, "Input past end of file");
        return fromCp932(QByteArrayView(name.data(), length));
    }

private:
    Failure damaged(Cause cause, const char* what) const {
        QString text = QLatin1String(what);
        if (!where_.isEmpty()) text += QStringLiteral(" (") + where_ + QLatin1Char(')');
        return Failure(cause, text);
    }

    // Bytes past the end of the file read as zero for every file too short for the header, so a
    // file of 89 to 97 bytes is read like a shorter one: whatever part of a number is there counts.
    int32_t headerNumber(int64_t offset) const {
        char bytes[2] = {0, 0};
        source_.readInto(offset, bytes, 2);
        const uint8_t high = static_cast<uint8_t>(bytes[0]);
        const uint8_t low = static_cast<uint8_t>(bytes[1]);
        if (high >= 0x80) throw damaged(Cause::Overflow, "Overflow");
        return high * 256 + low;
    }

    // A place past the end of the file holds no marker.
    bool markerAt(int64_t offset) const {
        if (offset < 0) throw damaged(Cause::BadRecord, "Bad record number");
        char byte = 0;
        return source_.readInto(offset, &byte, 1) == 1 && static_cast<uint8_t>(byte) == Name_Marker;
    }

    const Source& source_;
    const QString& where_;
};

}  // namespace

QString readSourceName(QByteArrayView bytes) {
    const ByteSource source{bytes};
    return NameReader<ByteSource>(source, QString()).read();
}

QString readSourceName(const DriveTable& drives, FileSystem& files, const QString& path) {
    // Opening is the existence check too: a missing file fails here with 53.
    const ReadOnlyFile file(drives, files, path);
    return NameReader<ReadOnlyFile>(file, path).read();
}

}  // namespace zelvorn
