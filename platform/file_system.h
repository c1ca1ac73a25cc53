#pragma once
// The program's one door to the disk: the file operations that a copy, a move and a delete are
// made of, and the questions the lists, the index reader, the sizes and the drive table ask,
// one system call each where it can be, so that tests can put a fault into any step. Paths are
// host paths in UTF-8. Every call returns 0, or the errno it failed with.

#include <sys/types.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>

namespace zelvorn {

struct FileInfo {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    int64_t size = 0;
    timespec modified{};

    bool isFolder() const;
    bool isFile() const;
};

struct VolumeInfo {
    bool readOnly = false;
    bool fat = false;  // FAT: no file of 4 GiB or more, no owner or mode, names without letter case
};

// What a folder's entry names; a symbolic link counts as what it leads to.
enum class EntryKind {
    File,  // a regular file
    Folder,
    Other,  // a pipe, a device, a socket, or a link that leads nowhere
};
// Takes one entry of a folder: its name, without the folder, and what it names. The name lives
// as long as the call.
using FolderEntries = std::function<void(const char* name, EntryKind kind)>;

inline constexpr size_t Direct_Alignment = 4096;

// The largest file FAT can hold is one byte short of 4 GiB.
inline constexpr int64_t Fat_File_Limit = int64_t{1} << 32;

enum class RenameMode {
    NoReplace,  // fails with EEXIST when the target exists, even one that appeared a moment ago
    Replace,    // an existing target is replaced in one step
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Follows symbolic links, as opening the file would.
    virtual int status(const QByteArray& path, FileInfo& info) = 0;
    // Gives each entry of a folder but "." and "..", in the folder's own order. A listing may
    // fail partway, after some entries were given: only a 0 means they were all there.
    virtual int listFolder(const QByteArray& path, const FolderEntries& each) = 0;
    // Whether the folder's names may be read and its entries reached: 0, or the errno (EACCES).
    virtual int canList(const QByteArray& path) = 0;
    // The file system a path lies on.
    virtual int volumeOf(const QByteArray& path, VolumeInfo& info) = 0;
    // The bytes of the path's file system that the user may still fill.
    virtual int freeSpace(const QByteArray& path, int64_t& bytes) = 0;
    // The folders that volumes are mounted on, as the system's mount table lists them now.
    virtual int mountPoints(QList<QByteArray>& folders) = 0;
    // The name of the volume mounted at folder; empty where no volume is mounted right there, or
    // the volume has no name.
    virtual int volumeName(const QByteArray& folder, QString& name) = 0;
    // The path of an existing entry with every symbolic link, "." and ".." taken out.
    virtual int resolve(const QByteArray& path, QByteArray& resolved) = 0;

    virtual int openForReading(const QByteArray& path, int& fd) = 0;
    // Opens a file to read what its disk holds, not what memory keeps of it: with O_DIRECT where the
    // file system takes it, else with the file's cached pages dropped first. Reads of it go into
    // buffers aligned to Direct_Alignment, in lengths and at offsets that are multiples of it.
    virtual int openForReadingBack(const QByteArray& path, int& fd) = 0;
    // A new file that must not exist yet, open for writing, readable and writable by its owner only.
    virtual int createNew(const QByteArray& path, int& fd) = 0;
    // Copies up to most bytes from the current offset of one file to the other, in the kernel;
    // copied is 0 at the end of the source. EXDEV, ENOSYS, EINVAL or EOPNOTSUPP: use read and write.
    virtual int copyRange(int from, int to, size_t most, size_t& copied) = 0;
    // got is 0 at the end of the file.
    virtual int read(int fd, char* buffer, size_t most, size_t& got) = 0;
    // Reads at offset, leaving the file's own offset where it was; got is 0 past the end.
    virtual int readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) = 0;
    // Writes all of it, or fails.
    virtual int write(int fd, const char* data, size_t size) = 0;
    virtual int sync(int fd) = 0;
    // Starts writing a range of the file out to its disk, and with wait, waits until it is there;
    // cheaper than a full sync. A copy that does this as it goes shows a slow card's real pace
    // while the data moves, not all of it at the end.
    virtual int writeBack(int fd, int64_t offset, int64_t length, bool wait) = 0;
    virtual int setModifiedTime(int fd, const timespec& modified) = 0;
    virtual int setMode(int fd, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    // An exclusive advisory lock on an open file, held until it is closed; EWOULDBLOCK at once
    // when another process holds it. Marks a hidden file that a running copy is still writing.
    virtual int lock(int fd) = 0;

    virtual int rename(const QByteArray& from, const QByteArray& to, RenameMode mode) = 0;
    // A second name for the file on the same file system; fails (EPERM, EOPNOTSUPP, ...) where
    // the file system has no hard links, such as FAT.
    virtual int link(const QByteArray& from, const QByteArray& to) = 0;
    virtual int remove(const QByteArray& path) = 0;
    virtual int makeFolder(const QByteArray& path) = 0;
    // Makes the folder's entries (a new name, a removed one) durable; 0 too where the file system
    // keeps no folder of its own to flush.
    virtual int syncFolder(const QByteArray& path) = 0;

    // Into the user's freedesktop trash.
    virtual int moveToTrash(const QByteArray& path) = 0;
    // The file system that the user's trash lives on; a file elsewhere would keep its bytes on
    // its own disk when trashed.
    virtual int trashDevice(dev_t& device) = 0;
};

// The mode a new file gets from the user's file-creation mask: writable by its owner, whatever
// the mode of the file it was copied from.
mode_t ordinaryFileMode();

}  // namespace zelvorn
