#pragma once
// A slow card on a clock that the test holds. Each data call moves at most a step of bytes and
// moves the clock on by the time those bytes take at the card's rate; a removal may take its time
// too. Before each call the test looks on, on the user-interface thread, while the data waits:
// what a window shows between two steps is seen, whatever the machine's pace.

#include "platform/file_system.h"
#include "tests/support/manual_clock.h"

#include <atomic>
#include <functional>

namespace zelvorn::testing {

class ThrottledFileSystem final : public FileSystem {
public:
    ThrottledFileSystem(FileSystem& files, ManualClock& clock, size_t stepBytes, int64_t bytesPerSecond)
        : files_(files), clock_(clock), stepBytes_(stepBytes), bytesPerSecond_(bytesPerSecond) {}

    // Runs before each data call, on the user-interface thread, which the call waits for.
    void beforeEachStep(std::function<void()> look) { look_ = std::move(look); }
    // Each removal, into the trash or for good, takes this long; look runs before each, on the
    // user-interface thread.
    void slowRemovals(std::chrono::milliseconds each, std::function<void()> look) {
        removal_ = each;
        lookAtRemoval_ = std::move(look);
    }
    int steps() const { return steps_; }

    int copyRange(int from, int to, size_t most, size_t& copied) override;
    int read(int fd, char* buffer, size_t most, size_t& got) override;

    int status(const QByteArray& path, FileInfo& info) override { return files_.status(path, info); }
    int listFolder(const QByteArray& path, const FolderEntries& each) override { return files_.listFolder(path, each); }
    int canList(const QByteArray& path) override { return files_.canList(path); }
    int volumeOf(const QByteArray& path, VolumeInfo& info) override { return files_.volumeOf(path, info); }
    int freeSpace(const QByteArray& path, int64_t& bytes) override { return files_.freeSpace(path, bytes); }
    int mountPoints(QList<QByteArray>& folders) override { return files_.mountPoints(folders); }
    int volumeName(const QByteArray& folder, QString& name) override { return files_.volumeName(folder, name); }
    int resolve(const QByteArray& path, QByteArray& resolved) override { return files_.resolve(path, resolved); }
    int openForReading(const QByteArray& path, int& fd) override { return files_.openForReading(path, fd); }
    int openForReadingBack(const QByteArray& path, int& fd) override { return files_.openForReadingBack(path, fd); }
    int createNew(const QByteArray& path, int& fd) override { return files_.createNew(path, fd); }
    int readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) override {
        return files_.readAt(fd, offset, buffer, most, got);
    }
    int write(int fd, const char* data, size_t size) override { return files_.write(fd, data, size); }
    int sync(int fd) override { return files_.sync(fd); }
    int writeBack(int fd, int64_t offset, int64_t length, bool wait) override {
        return files_.writeBack(fd, offset, length, wait);
    }
    int setModifiedTime(int fd, const timespec& modified) override { return files_.setModifiedTime(fd, modified); }
    int setMode(int fd, mode_t mode) override { return files_.setMode(fd, mode); }
    int close(int fd) override { return files_.close(fd); }
    int lock(int fd) override { return files_.lock(fd); }
    int rename(const QByteArray& from, const QByteArray& to, RenameMode mode) override {
        return files_.rename(from, to, mode);
    }
    int link(const QByteArray& from, const QByteArray& to) override { return files_.link(from, to); }
    int remove(const QByteArray& path) override;
    int makeFolder(const QByteArray& path) override { return files_.makeFolder(path); }
    int syncFolder(const QByteArray& path) override { return files_.syncFolder(path); }
    int moveToTrash(const QByteArray& path) override;
    int trashDevice(dev_t& device) override { return files_.trashDevice(device); }

private:
    // Lets the test look, then the data call move its step, then the clock go on.
    int step(size_t& most, const std::function<int(size_t)>& call, const size_t& moved);
    int removal(const std::function<int()>& call);

    FileSystem& files_;
    ManualClock& clock_;
    const size_t stepBytes_;
    const int64_t bytesPerSecond_;
    std::function<void()> look_;
    std::chrono::milliseconds removal_{0};
    std::function<void()> lookAtRemoval_;
    std::atomic<int> steps_ = 0;
};

}  // namespace zelvorn::testing
