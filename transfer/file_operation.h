#pragma once
// One file copied, moved or deleted so that no byte is ever lost. A transfer comes in two steps,
// so that a pair can order its two files: staged (the questions asked, the data written under a
// hidden name beside the destination and flushed), then committed (the final name taken and its
// folder flushed, then a move's source removed). A failure or a cancel loses nothing: the source
// and any earlier destination file stay as they were, or where that can no longer be, the file
// stays whole where it is. The engine tells nobody: it records the failure that decided each call
// and where each file is now, and the run words its message from that.

#include "platform/operation.h"
#include "transfer/engine_services.h"
#include "transfer/file_delete.h"
#include "transfer/leftovers.h"
#include "transfer/outcome.h"
#include "transfer/result.h"
#include "transfer/staged_file.h"
#include "transfer/volume_facts.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace zelvorn {

class FileOperation {
public:
    explicit FileOperation(const FileOperationServices& services)
        : services_(services), leftovers_(services.files), volumes_(services.drives, services.files) {}

    // Clears the hidden files that a crash left in the folder of a drive path's file, once a
    // FileOperation: a run does it for each folder before it stages the first file there.
    void clearLeftovers(const FilePath& file) {
        if (file.resolved) leftovers_.clear(file.resolved->hostFolder);
    }

    // A drive path as the steps below take it, parsed and mapped to the host once.
    FilePath path(const QString& drivePath) const { return FilePath::of(services_.drives, drivePath); }

    // Whether the drive of a file's path is ready (driveReady).
    bool ready(const FilePath& file);
    // Refuses a file of size bytes that the destination's file system could never hold (FAT's
    // 4 GiB), before any question or folder; Done where that cannot be known yet.
    Result fits(Operation operation, int64_t size, const FilePath& to);
    // Asks the questions and, for a copy or a move across file systems, writes the data under a
    // hidden name beside the destination, flushed. Nothing takes the destination's name yet;
    // staged undoes itself unless committed.
    Result stage(Operation operation, const FilePath& from, const FilePath& to, StagedFile& staged,
                 SourceName sourceName = SourceName::GoesAtCommit);
    Result stage(Operation operation, const QString& from, const QString& to, StagedFile& staged,
                 SourceName sourceName = SourceName::GoesAtCommit) {
        return stage(operation, path(from), path(to), staged, sourceName);
    }
    // A staged pair takes its names, the movie file first and the index file last, and a move's
    // source goes, index file first. A failure is undone as far as that loses nothing, and each
    // file's place recorded. The rules for an error at each step are in pair_commit.cpp.
    Result commitPair(StagedFile& index, StagedFile& movie);
    // A lone staged file takes its name under the same rules, as a pair's movie file would alone.
    Result commitFile(StagedFile& staged);

    // Moves the file into the user's trash where that frees space on its disk; elsewhere deletes
    // it for good once the user allows it, which is asked once an engine. Done only when the file
    // is gone from its folder, Cancelled when permission was refused.
    Result remove(const FilePath& file);
    Result remove(const QString& drivePath) { return remove(path(drivePath)); }
    // The user would not have files deleted for good where the trash cannot take them.
    bool permanentDeleteRefused() const { return delete_.refused(); }

    // The failure that decided the calls since the last take, if any; taken, it is cleared.
    std::optional<FileFailure> takeFailure() { return std::exchange(failure_, std::nullopt); }
    // Where a staged file's source and destination are now.
    static FileAt sourceOf(const StagedFile& staged, Role role, const FilePath& file);
    static FileAt destinationOf(const StagedFile& staged, Role role, const FilePath& file);
    // The record of the last remove(): where its file is now, and the failure taken.
    Outcome removal(Role role, const FilePath& file) {
        return {{{role, file.shown(), delete_.place(), delete_.place() == Place::Named}}, takeFailure()};
    }

private:
    FileOperationServices services_;
    Leftovers leftovers_;
    std::set<QByteArray> foldersInDoubt_;
    // Each folder's volume, asked once an engine: a run keeps its engine from its first file to its last.
    VolumeFacts volumes_;
    std::optional<FileFailure> failure_;
    FileDelete delete_;
};

}  // namespace zelvorn
