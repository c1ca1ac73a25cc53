#pragma once
// Reading a copy back from its disk before it takes its name: worn flash can accept a write,
// report success, and give back other bytes.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "transfer/data_copy.h"
#include "transfer/run_host.h"
#include "transfer/volume_facts.h"

namespace zelvorn {

enum class ReadBack {
    OntoCards,  // every copy onto a card
    Never,      // the user turned it off for this start
};

// Whether data copied into folder is read back: onto a card, unless the user turned it off. The
// run's totals and the engine ask this one question, so that the bar and the time left stay true.
bool readsBack(VolumeFacts& volumes, ReadBack setting, const DrivePath& folder);

// The bytes a file brings to a run's total: its size, and once more where it is read back.
inline int64_t runBytes(int64_t size, bool readBack) { return readBack ? 2 * size : size; }

// Whether a run that is to copy or move a file from one drive path to another will read it back:
// a move within one file system only renames, and reads nothing back. Asked of the folders, so
// that one answer serves every file between the same two.
bool readsBackCopy(const DriveTable& drives, FileSystem& files, ReadBack setting, bool moving, const QString& from,
                   const QString& to);

// The read-back compares this much at a time: large enough that the disk, not the calls, sets the
// pace; a multiple of Direct_Alignment.
inline constexpr size_t Read_Back_Block = size_t{1} << 20;

// Reads the flushed copy back from its disk (copy opened with openForReadingBack) and compares it
// with the source from its start, block by block, reporting the bytes compared after each block.
// Returns 0 (differs set where the disk gave back other bytes than the source's), ECANCELED once
// report answers stop, or the errno of a read that failed, with its side.
int compareWithDisk(FileSystem& files, int source, int copy, int64_t size, const ProgressReport& report,
                    FaultSide& side, bool& differs);

}  // namespace zelvorn
