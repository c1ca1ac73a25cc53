#include "movies/index_reader.h"

#include "app/file_module.h"
#include "app/tool_win.h"
#include "platform/cp932.h"
#include "platform/host_files.h"

#include <cstdint>

namespace zelvorn {

namespace {

// Two big-endian header numbers point at the name: E is where it starts, F-1 where it ends.
constexpr int64_t Name_Start_Offset = 88;
constexpr int64_t Name_End_Offset = 96;
constexpr uint8_t Name_Marker = 0xD9;

Failure damaged(int32_t code, const char* what, const QString& path) {
    return Failure(code, QLatin1String(what) + QStringLiteral(" (") + path + QLatin1Char(')'));
}

// Bytes past the end of the file read as zero for every file too short for the header, so a
// file of 89 to 97 bytes is read like a shorter one: whatever part of a number is there counts.
int32_t headerNumber(const ReadOnlyFile& file, int64_t offset, const QString& path) {
    char bytes[2] = {0, 0};
    file.readInto(offset, bytes, 2);
    const uint8_t high = static_cast<uint8_t>(bytes[0]);
    const uint8_t low = static_cast<uint8_t>(bytes[1]);
    if (high >= 0x80) throw damaged(ErrorCode::Overflow, "Overflow", path);
    return high * 256 + low;
}

// A place past the end of the file holds no marker.
bool markerAt(const ReadOnlyFile& file, int64_t offset, const QString& path) {
    if (offset < 0) throw damaged(ErrorCode::BadRecordNumber, "Bad record number", path);
    char byte = 0;
    return file.readInto(offset, &byte, 1) == 1 && static_cast<uint8_t>(byte) == Name_Marker;
}

QString readSourceName(const DriveTable& drives, const QString& path) {
    // Opening is the existence check too: a missing file fails here with 53.
    const ReadOnlyFile file(drives, path);
    const int32_t e = headerNumber(file, Name_Start_Offset, path);
    const int32_t f = headerNumber(file, Name_End_Offset, path);
    const int32_t length = f - e - 1;

    // Writers put the marker one byte early or late now and then; the expected place wins.
    int64_t start = -1;
    for (const int64_t marker : {int64_t{e} - 1, int64_t{e} - 2, int64_t{e}}) {
        if (markerAt(file, marker, path)) {
            start = marker + 1;
            break;
        }
    }
    if (start < 0) return {};

    // A name of no length is simply empty. A negative length (F below E+1) is a damaged
    // header, but it asks for no read and no seek that could fail, so it is as quiet as a
    // missing marker: the row just shows no source name.
    if (length <= 0) return {};

    const QByteArray name = file.readAt(start, length);
    if (name.size() < length) throw damaged(ErrorCode::InputPastEnd, "Input past end of file", path);
    return fromCp932(name);
}

}  // namespace

namespace File_Module {

QString get_data2(const Services& services, const QString& path) {
    QString result;
    trapFailures(services.messages, QStringLiteral("get_data2()"),
                 [&] { result = readSourceName(services.drives, path); });
    return result;
}

}  // namespace File_Module

QString Tool_Win::Source_Name_Func(const QString& path) { return File_Module::get_data2(services, path); }

}  // namespace zelvorn
