#pragma once
// A file system in memory that knows what a power cut would keep. It records every call, and
// tells apart what is durable from what is pending: a file's data and size become durable when
// the file is flushed (a write-back, waited for or not, is no flush); the making, renaming or
// removal of a name becomes durable when its folder is flushed, a rename when both its folders
// are. From that it builds every state a power cut before any call could leave on the disk.

#include "platform/file_system.h"
#include "tests/support/file_tree.h"
#include "tests/support/seam_step.h"

#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace zelvorn::testing {

class ModelFileSystem final : public FileSystem {
public:
    struct Volume {
        QByteArray root;                  // a host folder; there from the start
        bool fat = false;                 // no hard links
        int64_t free = int64_t{1} << 30;  // bytes the user may still fill, whatever is written
    };
    // The user's trash lives on the first volume.
    explicit ModelFileSystem(std::vector<Volume> volumes);

    // What the volumes hold before the run: all of it durable. Paths outside every volume are left out.
    void load(const FileTree& tree);
    // What a program would read now.
    FileTree tree() const;

    // Runs before each call of the seam, which describes itself in words.
    void beforeEachCall(std::function<void(const QString& call)> hook) { hook_ = std::move(hook); }
    int calls() const { return static_cast<int>(log_.size()); }
    const QStringList& log() const { return log_; }
    // The calls that changed something, each after the number of calls before it.
    const QStringList& changes() const { return changes_; }
    // The first call that describes itself as call (as the log writes it) fails with err, and
    // changes nothing: a fault for a run whose undoing is to be checked too.
    void failCall(const QString& call, int err) { faults_[call] = err; }

    // What a card does when it fails at a call.
    enum class Fault {
        Once,      // that call fails with its error and changes nothing
        ReadOnly,  // from that call on, every write on its volume fails with EROFS, as on a FAT the
                   // kernel remounted read-only; the volume says it is read-only
        Gone,      // from that call on, every call on its card fails: paths with ENOENT, the
                   // volume's root among them (its drive is not ready), descriptors with EIO
    };
    // The call numbered number (counting as calls() does) fails. Its volume: the one it writes,
    // else the one it reads; for Gone, every FAT volume it touches.
    void failCallNumber(int number, Fault fault, int err = EIO) { numbered_ = {number, fault, err}; }
    // Whether the call of failCallNumber was reached.
    bool faultStruck() const { return struck_; }

    // A call as the log holds it, with what it acted on.
    struct Call {
        Step kind;
        QString text;                   // as the log writes it
        std::vector<QByteArray> paths;  // host paths; for a descriptor, the path it was opened by
        std::vector<int> volumes;       // every volume it touches, the one it writes first
        bool onDescriptor = false;
        bool writes = false;  // fails on a read-only volume
    };
    const std::vector<Call>& callRecords() const { return records_; }
    bool isFat(int volume) const { return volumes_[static_cast<size_t>(volume)].fat; }

    // Changes whenever a call could have changed what a power cut leaves.
    uint64_t version() const { return version_; }

    // A name given or taken away (made, renamed to or from, linked, removed), and a folder's flush
    // with what it returned, each with the number of its call.
    struct NameChange {
        int call;
        QByteArray path;
    };
    struct FolderFlush {
        int call;
        QByteArray folder;
        int err;
    };
    const std::vector<NameChange>& nameChanges() const { return nameChanges_; }
    const std::vector<FolderFlush>& folderFlushes() const { return folderFlushes_; }

    struct CrashState {
        FileTree tree;
        QString how;  // which pending steps it kept and lost, and how much of which data
    };
    // Every state a power cut now could leave, each once. With more pending steps than
    // Exhaustive_Steps, or more files with pending data than Exhaustive_Files, a bounded choice
    // (see crash_states.cpp).
    std::vector<CrashState> crashStates() const;
    static constexpr int Exhaustive_Steps = 10;
    static constexpr int Exhaustive_Files = 4;
    // The most pending steps and files with pending data seen at any crash point.
    int mostPendingSteps() const { return mostPendingSteps_; }
    int mostPendingFiles() const { return mostPendingFiles_; }
    // Crash points at which the choice was bounded.
    int boundedPoints() const { return boundedPoints_; }

    int status(const QByteArray& path, FileInfo& info) override;
    int listFolder(const QByteArray& path, const FolderEntries& each) override;
    int canList(const QByteArray& path) override;
    int volumeOf(const QByteArray& path, VolumeInfo& info) override;
    int freeSpace(const QByteArray& path, int64_t& bytes) override;
    // Every volume but the first is mounted at its root; none has a name.
    int mountPoints(QList<QByteArray>& folders) override;
    int volumeName(const QByteArray& folder, QString& name) override;
    // The model has no links: an existing path is its own.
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
    struct Inode {
        bool folder = false;
        int volume = 0;
        QByteArray data;
        QByteArray durableData;
        mode_t mode = 0644;
        timespec modified{};
        int lockedBy = -1;
    };
    // A change of names, pending until every folder in unflushed has been flushed after it.
    struct NameStep {
        enum Kind { Make, Rename, Link, Remove } kind;
        QByteArray from;  // Rename and Link
        QByteArray to;    // the name made or removed
        int inode = 0;
        std::vector<QByteArray> unflushed;
        QString call;
        bool durable() const { return unflushed.empty(); }
    };
    struct Open {
        int inode = 0;
        bool writable = false;
        int64_t offset = 0;
        QByteArray path;  // as it was opened
        int volume = 0;
        bool fromDisk = false;  // reads what a power cut would keep
    };
    using Names = std::map<QByteArray, int>;

    // Logs the call after the hook has seen the state before it; gives the planned fault, or 0.
    // changes: whether the call may change what a power cut leaves.
    int enter(Call call, bool changes);
    Call onPath(Step kind, const QString& text, const QByteArray& path, bool writes) const;
    // A call on descriptors, the one it writes (if any) first.
    Call onFiles(Step kind, const QString& text, std::initializer_list<int> fds, bool writes) const;
    QString shown(const QByteArray& path) const;
    int volumeOfPath(const QByteArray& path) const;
    const Inode* at(const QByteArray& path) const;
    bool isFolder(const Names& names, const QByteArray& path) const;
    int makeName(const QByteArray& path, bool folder, int& inode);
    int flushFolder(const QByteArray& path);
    // A file's name goes, pending until its folder is flushed.
    int unlink(const QByteArray& path);
    void record(NameStep step);
    Open* open(int fd, bool writing, int& err);
    // fromDisk: reads give what a power cut would keep.
    int openToRead(const QByteArray& path, int& fd, bool fromDisk);

    // crash_states.cpp: the names a power cut leaves when it keeps the pending steps in kept.
    Names replay(const std::vector<bool>& kept) const;
    static bool replayStep(const NameStep& step, Names& names, const std::function<bool(const QByteArray&)>& folder);
    FileTree treeOf(const Names& names, const std::map<int, QByteArray>& data) const;

    std::vector<Volume> volumes_;
    std::map<int, Inode> inodes_;
    Names names_;
    Names loaded_;
    std::vector<NameStep> steps_;
    std::map<int, Open> open_;
    int nextInode_ = 2;
    int nextFd_ = 100;
    uint64_t version_ = 0;
    QStringList log_;
    QStringList changes_;
    std::function<void(const QString&)> hook_;
    std::map<QString, int> faults_;
    struct Numbered {
        int number = -1;
        Fault fault = Fault::Once;
        int err = 0;
    } numbered_;
    bool struck_ = false;
    std::set<int> readOnly_;  // volumes
    std::set<int> gone_;
    std::vector<Call> records_;
    std::vector<NameChange> nameChanges_;
    std::vector<FolderFlush> folderFlushes_;
    mutable int mostPendingSteps_ = 0;
    mutable int mostPendingFiles_ = 0;
    mutable int boundedPoints_ = 0;
};

}  // namespace zelvorn::testing
