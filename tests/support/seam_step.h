#pragma once
// The calls of the file-system seam, by name: what a test double plans a fault for, or records.

namespace zelvorn::testing {

enum class Step {
    Status,
    ListFolder,
    CanList,
    VolumeOf,
    FreeSpace,
    MountPoints,
    VolumeName,
    Resolve,
    OpenForReading,
    OpenForReadingBack,
    CreateNew,
    CopyRange,
    Read,
    ReadAt,
    Write,
    Sync,
    WriteBack,
    SetModifiedTime,
    SetMode,
    Close,
    Lock,
    Rename,
    Link,
    Remove,
    MakeFolder,
    SyncFolder,
    MoveToTrash,
    TrashDevice,
};

}  // namespace zelvorn::testing
