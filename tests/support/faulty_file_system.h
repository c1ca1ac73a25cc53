#pragma once
// The real file system with faults put in on demand: the ones a real disk cannot be made to
// show when a test wants them (a read error in the middle of a file, a failing rename, a card
// whose volume changed). Safe to use from the thread that moves the data.

#include "platform/posix_file_system.h"
#include "tests/support/seam_step.h"

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvorn::testing {

// The device of a disk that is not the one the test's files lie on: a card of its own
// (pretendDevice, a drive's device), or a trash elsewhere.
inline constexpr dev_t Other_Device = 4242;

class FaultyFileSystem final : public FileSystem {
public:
    FaultyFileSystem() = default;
    // Fails the test when a fault or an action it was given never came to pass: the test no longer
    // reaches the step it meant to break.
    ~FaultyFileSystem() override;
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // The next call of step after skip others of it fails with err, once. Faults planned for one
    // step strike in the order they were planned.
    void failStep(Step step, int err, int skip = 0);
    // The first call of step on a path that holds part fails with err, once; with skip, the call
    // after skip others of it on such paths. A call on a descriptor counts as on the path it was
    // opened by.
    void failStepOn(Step step, int err, const QByteArray& part, int skip = 0);
    // The listing of a folder whose path holds part gives this many entries, then fails with
    // err, once: a worn card that cannot read the rest of a folder.
    // skip: that many listings of it go through first.
    void breakListing(const QByteArray& part, int entries, int err, int skip = 0);
    // Just before the first call of step on a path that holds part, action runs, once: another
    // program at work on the same files, such as one deleting the source in the middle of a move.
    void beforeStepOn(Step step, const QByteArray& part, std::function<void()> action);
    // Once this many bytes have moved, the next data call (in the kernel or by read and write)
    // fails with err: a pulled card (EIO) or a full one (ENOSPC) in the middle of a file.
    void failDataAfter(int64_t bytes, int err);
    // A file on a path that holds part, read back from its disk, gives its byte at offset at
    // inverted: a card that does not keep what it was given.
    void corruptReadsBack(const QByteArray& part, int64_t at = 0);
    // Every data call takes at least this long: a slow card.
    void slowData(std::chrono::milliseconds perCall);
    // Files whose path starts with prefix seem to lie on another device: a second file system.
    void pretendDevice(const QByteArray& prefix, dev_t device);
    void pretendTrashDevice(dev_t device);
    // Files whose path starts with prefix seem to lie on FAT.
    void pretendFat(const QByteArray& prefix);
    // Files whose path starts with prefix seem to lie on a write-protected volume (only as the
    // volume's question answers: a write there still goes through).
    void pretendReadOnly(const QByteArray& prefix);
    int calls(Step step) const;
    // Runs at the start of every call, before any fault: a test that ends the process at the
    // Nth call of a run counts here.
    void onEveryCall(std::function<void(Step)> action);
    // The trash answers that it took a file while the file stays in its folder.
    void trashKeepsFiles();
    // The steps that decide what a crash leaves, in order: each file flush, rename, link, removal,
    // folder made and folder flush, with the paths below root (a file's flush names the file it was
    // created or opened as).
    QStringList journal(const QByteArray& root) const;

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

private:
    // The planned failure for this call of step on path, or 0.
    int fault(Step step, const QByteArray& path = {});
    // How many of most bytes a data call may move before the planned data failure; 0 with err
    // set when it fails now.
    size_t dataAllowance(size_t most, int& err);
    void moved(size_t bytes);

    struct Planned {
        int err;
        int skip;
        QByteArray part;
    };
    mutable std::mutex mutex_;
    PosixFileSystem real_;
    std::vector<std::pair<Step, Planned>> planned_;
    struct BrokenListing {
        QByteArray part;
        int entries;
        int err;
        int skip;
    };
    std::vector<BrokenListing> brokenListings_;
    struct Action {
        Step step;
        QByteArray part;
        std::function<void()> action;
    };
    std::vector<Action> actions_;
    std::function<void(Step)> everyCall_;
    std::map<Step, int> calls_;
    std::optional<int64_t> dataFailsAfter_;
    int dataErr_ = 0;
    int64_t moved_ = 0;
    std::chrono::milliseconds slow_{0};
    std::map<QByteArray, dev_t> devices_;
    std::optional<dev_t> trashDevice_;
    std::vector<QByteArray> fat_;
    std::vector<QByteArray> readOnly_;
    bool trashKeepsFiles_ = false;
    std::map<int, QByteArray> opened_;
    // Where the next read of each file opened to be read back starts.
    std::map<int, int64_t> readingBack_;
    struct Corruption {
        QByteArray part;
        int64_t at;
        bool struck = false;
    };
    std::vector<Corruption> corrupted_;
    QList<QByteArray> journal_;
    void note(const QByteArray& entry);
};

}  // namespace zelvorn::testing
