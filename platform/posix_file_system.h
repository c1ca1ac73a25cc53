#pragma once

#include "platform/file_system.h"

namespace zelvorn {

// The real file system, through the POSIX calls of Linux.
class PosixFileSystem : public FileSystem {
public:
    int status(const QByteArray& path, FileInfo& info) override;
    int listFolder(const QByteArray& path, const FolderEntries& each) override;
    int canList(const QByteArray& path) override;
    int volumeOf(const QByteArray& path, VolumeInfo& info) override;
    int freeSpace(const QByteArray& path, int64_t& bytes) override;
    int mountPoints(QList<QByteArray>& folders) override;
    int volumeName(const QByteArray& folder, QString& name) override;
    int resolve(const QByteArray& path, QByteArray& resolved) override;
    int openForReading(const QByteArray& path, int& fd) override;
    int openForReadingBack(const QByteArray& path, int& fd) override;
    int createNew(const QByteArray& path, int& fd) override;
    int copyRange(int from, int to, size_t most, size_t& copied) override;
    int read(int fd, char* buffer, size_t most, size_t& got) override;
    int readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) override;
    int write(int fd, const char* data, size_t size) override;
    int sync(int fd) override;
    int writeBack(int fd, int64_t offset, int64_t length, bool wait) override;
    int setModifiedTime(int fd, const timespec& modified) override;
    int setMode(int fd, mode_t mode) override;
    int close(int fd) override;
    int lock(int fd) override;
    int rename(const QByteArray& from, const QByteArray& to, RenameMode mode) override;
    int link(const QByteArray& from, const QByteArray& to) override;
    int remove(const QByteArray& path) override;
    int makeFolder(const QByteArray& path) override;
    int syncFolder(const QByteArray& path) override;
    int moveToTrash(const QByteArray& path) override;
    int trashDevice(dev_t& device) override;

protected:
    // openForReadingBack's first try, past the cache: EINVAL where the file system refuses
    // O_DIRECT. Its own call, so that the other way can be taken on a disk that has O_DIRECT.
    virtual int openDirect(const QByteArray& path, int& fd);
};

}  // namespace zelvorn
