#include "transfer/read_back.h"

#include "platform/cause.h"

#include <QFile>
#include <cstring>
#include <memory>
#include <new>

namespace zelvorn {

namespace {

struct AlignedFree {
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(Direct_Alignment)); }
};
using AlignedBuffer = std::unique_ptr<char[], AlignedFree>;

AlignedBuffer alignedBuffer() {
    return AlignedBuffer(static_cast<char*>(::operator new[](Read_Back_Block, std::align_val_t(Direct_Alignment))));
}

// Fills buffer with length bytes from fd, or fewer where the file ends.
int fill(FileSystem& files, int fd, char* buffer, size_t length, size_t& filled) {
    filled = 0;
    while (filled < length) {
        size_t got = 0;
        if (const int err = files.read(fd, buffer + filled, length - filled, got)) return err;
        if (got == 0) break;
        filled += got;
    }
    return 0;
}

}  // namespace

bool readsBack(VolumeFacts& volumes, ReadBack setting, const DrivePath& folder) {
    return setting == ReadBack::OntoCards && volumes.isCard(folder);
}

bool readsBackCopy(const DriveTable& drives, FileSystem& files, ReadBack setting, bool moving, const QString& from,
                   const QString& to) {
    const auto source = DrivePath::parse(from);
    const auto target = DrivePath::parse(to);
    VolumeFacts volumes(drives, files);  // asked before a run has its engine
    if (!source || !target || !readsBack(volumes, setting, target->parent())) return false;
    if (!moving) return true;
    // Moved within one file system: where the source lies against where it goes, or the nearest
    // folder above that which exists already.
    FileInfo sourceFolder, targetFolder;
    const auto at = drives.hostPath(source->parent());
    if (!at || files.status(QFile::encodeName(*at), sourceFolder) != 0) return true;
    for (DrivePath up = target->parent();; up = up.parent()) {
        const auto host = drives.hostPath(up);
        if (!host) return true;
        const int err = files.status(QFile::encodeName(*host), targetFolder);
        if (err == 0) break;
        if (causeOf(err) != Cause::NotFound || up.parts.isEmpty()) return true;
    }
    return sourceFolder.device != targetFolder.device;
}

int compareWithDisk(FileSystem& files, int source, int copy, int64_t size, const ProgressReport& report,
                    FaultSide& side, bool& differs) {
    differs = false;
    const AlignedBuffer expected = alignedBuffer();
    const AlignedBuffer found = alignedBuffer();
    for (int64_t done = 0; done < size;) {
        // One read of a whole block a time, at a whole block's offset, as O_DIRECT wants: only
        // the file's end makes it short.
        size_t got = 0, want = 0;
        side = FaultSide::Destination;
        if (const int err = files.read(copy, found.get(), Read_Back_Block, got)) return err;
        if (got == 0 || got > static_cast<uint64_t>(size - done)) {
            differs = true;
            return 0;
        }
        side = FaultSide::Source;
        if (const int err = fill(files, source, expected.get(), got, want)) return err;
        if (want != got || std::memcmp(expected.get(), found.get(), got) != 0) {
            differs = true;
            return 0;
        }
        done += static_cast<int64_t>(got);
        if (!report(done)) return systemNumber(Cause::Cancelled);
    }
    return 0;
}

}  // namespace zelvorn
