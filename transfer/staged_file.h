#pragma once
// What a staged transfer holds until it is committed: the two paths, the hidden file with its
// descriptor (kept open and locked, so that no other copy takes it for a crash's leftover), and
// how the bytes reach their place. Undone by itself unless committed, whatever way the caller
// leaves: an early return or an exception cleans up as a cancel does.

#include "platform/file_system.h"
#include "platform/operation.h"
#include "transfer/file_path.h"
#include "transfer/outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zelvorn {

// When a move within one file system lets go of its source's name: at once, in the rename that
// commits it, or only when the move is finished, the file having had both names in between (where
// the file system has hard links). A pair's movie file keeps its source until its index file has
// arrived, so the pair is whole in one place at every instant.
enum class SourceName { GoesAtCommit, KeptUntilFinish };

// A descriptor, closed on every path.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(FileSystem& files) : files_(&files) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    int& out() { return fd_; }  // for the call that opens it
    int get() const { return fd_; }
    // 0, or the errno close reported; the descriptor is released either way.
    int close();

private:
    FileSystem* files_ = nullptr;
    int fd_ = -1;
};

// How the bytes reach the destination's name.
enum class Staging {
    None,     // nothing staged yet
    Copied,   // a hidden copy, flushed
    Linked,   // a hidden second name of the source, on its file system
    Renamed,  // the source itself takes the name
};

// Written by the engine: FileOperation stages it, and FileSteps records what each step did.
struct StagedFile {
    StagedFile() = default;
    ~StagedFile() { abandon(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Removes the hidden file unless it took its name.
    void abandon();
    bool moving() const { return operation == Operation::Move; }

    FileSystem* files = nullptr;
    Operation operation = Operation::Copy;
    ResolvedPath from;
    ResolvedPath to;
    FileInfo source;
    Staging staging = Staging::None;
    QByteArray hidden;
    Descriptor hiddenFile;
    bool replacing = false;      // the user agreed to replace the file at the destination
    FileInfo replaced;           // that file, as the question showed it
    bool committed = false;      // the file has its destination's name, flushed or not
    bool arrived = false;        // and the destination's folder was flushed after it
    bool sourceGone = false;     // a move's source name is gone, or may be
    bool sourceMissing = false;  // the source was not there to be staged
    // A flush of that side's folder failed after a name there was given or removed: in doubt for good.
    bool sourceInDoubt = false;
    bool destinationInDoubt = false;
    Note note = Note::None;  // what its message has to say of it beyond its place
};

// The hidden name a file is staged under beside its place; our own, so that a crash's leftovers
// can be told from anything else. Its length is fixed whatever the name (a digest of it, and a
// number that another copy of the program at work in the folder makes count on), so every name
// the disk takes has room for its working name.
inline constexpr int Working_Name_Tries = 100;
QByteArray workingFileName(const QString& name, int attempt = 0);
QByteArray hiddenName(const QByteArray& folder, const QString& name, int attempt = 0);
// Makes something under the first free working name (make gives 0 or an errno; EEXIST tries the
// next name); taken is the name it made. The errno of the last try, or 0.
int makeUnderWorkingName(const QByteArray& folder, const QString& name,
                         const std::function<int(const QByteArray&)>& make, QByteArray& taken);
// Ours, in this form or in the longer one of earlier versions (".NAME.zelvorn-part").
bool isHiddenName(const QByteArray& name);

}  // namespace zelvorn
