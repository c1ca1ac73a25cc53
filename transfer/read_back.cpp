#include "transfer/read_back.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

namespace zelvorn {

namespace {

// Large enough that the disk, not the calls, sets the pace; a multiple of Direct_Alignment.
constexpr size_t Block = size_t{1} << 20;

struct AlignedFree {
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(Direct_Alignment)); }
};
using AlignedBuffer = std::unique_ptr<char[], AlignedFree>;

AlignedBuffer alignedBuffer() {
    return AlignedBuffer(static_cast<char*>(::operator new[](Block, std::align_val_t(Direct_Alignment))));
}

// Fills buffer from fd until it is full or the file ends.
int readBlock(FileSystem& files, int fd, char* buffer, size_t& filled) {
    filled = 0;
    while (filled < Block) {
        size_t got = 0;
        if (const int err = files.read(fd, buffer + filled, Block - filled, got)) return err;
        if (got == 0) break;
        filled += got;
    }
    return 0;
}

}  // namespace

bool readsBack(const DriveTable& drives, FileSystem& files, ReadBack setting, const DrivePath& folder) {
    return setting == ReadBack::OntoCards && drives.isCard(folder, files);
}

int64_t runBytesOf(const DriveTable& drives, FileSystem& files, ReadBack setting, bool moving, const QString& from,
                   const QString& to, int64_t size) {
    const auto source = DrivePath::parse(from);
    const auto target = DrivePath::parse(to);
    if (!source || !target) return size;
    bool copied = !moving;
    if (moving) {
        // The folder the move lands in, or the nearest above it that exists already.
        FileInfo file, folder;
        const auto host = drives.hostPath(*source);
        int err = host ? files.status(QFile::encodeName(*host), file) : ENOENT;
        for (DrivePath up = target->parent(); err == 0; up = up.parent()) {
            const auto at = drives.hostPath(up);
            err = at ? files.status(QFile::encodeName(*at), folder) : ENOENT;
            if (err != ENOENT || up.parts.isEmpty()) break;
            err = 0;
        }
        copied = err != 0 || file.device != folder.device;
    }
    return runBytes(size, copied, readsBack(drives, files, setting, target->parent()));
}

int compareWithDisk(FileSystem& files, int source, int copy, int64_t size, const ProgressReport& report,
                    FaultSide& side) {
    const AlignedBuffer expected = alignedBuffer();
    const AlignedBuffer found = alignedBuffer();
    int64_t done = 0;
    for (;;) {
        size_t want = 0, got = 0;
        side = FaultSide::Source;
        if (const int err = readBlock(files, source, expected.get(), want)) return err;
        side = FaultSide::Destination;
        if (const int err = readBlock(files, copy, found.get(), got)) return err;
        if (want != got || std::memcmp(expected.get(), found.get(), got) != 0) return Copy_Differs;
        done += static_cast<int64_t>(got);
        if (got == 0) return done == size ? 0 : Copy_Differs;
        if (!report(done)) return ECANCELED;
    }
}

}  // namespace zelvorn
