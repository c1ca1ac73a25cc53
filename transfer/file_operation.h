#pragma once
// One file copied, moved or deleted so that no byte is ever lost. A transfer comes in three
// steps, so that a pair can order its two files: staged (the questions asked, the data written
// under a hidden name beside the destination and flushed), committed (the final name taken and
// its folder flushed), finished (a move's source removed). A failure or a cancel leaves the
// source and any earlier destination file as they were. The user is told of every failure once,
// in words, naming the file at fault, before the result goes back to the caller.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/questions.h"
#include "transfer/operation_result.h"
#include "transfer/staged_file.h"

#include <QString>
#include <cstdint>
#include <set>

namespace zelvorn {

struct FileOperationServices {
    const DriveTable& drives;
    FileSystem& files;
    Questions& questions;
    Progress& progress;
    MessageBoxService& messages;
};

// Whether a file that the trash cannot take (or where trashing frees no space) may be deleted
// for good. A caller that keeps one value for a whole run asks the user at most once.
enum class PermanentDelete { Ask, Allowed, Refused };

// When a move within one file system lets go of its source's name: at once, in the rename that
// commits it, or only when the move is finished, the file having had both names in between (where
// the file system has hard links). A pair's movie file keeps its source until its index file has
// arrived, so the pair is whole in one place at every instant.
enum class SourceName { GoesAtCommit, KeptUntilFinish };

class FileOperation {
public:
    explicit FileOperation(const FileOperationServices& services) : services_(services) {}

    // Copies or moves the file at from (a drive path) to the file path to, whole. Returns 0,
    // 1223 when the user cancelled, or a failure from OperationResult.
    OperationResult transfer(Operation operation, const QString& from, const QString& to);

    // Clears the hidden files that a crash left in the folder of a drive path's file, once a
    // FileOperation: a run does it for each folder before it stages the first file there.
    void clearLeftovers(const QString& file);

    // Asks the questions and, for a copy or a move across file systems, writes the data under a
    // hidden name beside the destination, flushed. Nothing takes the destination's name yet;
    // staged undoes itself unless committed.
    OperationResult stage(Operation operation, const QString& from, const QString& to, StagedFile& staged,
                          SourceName sourceName = SourceName::GoesAtCommit);
    // The staged file takes its name, and its folder is flushed.
    OperationResult commit(StagedFile& staged);
    // A committed move's source goes, and its folder is flushed.
    OperationResult finish(StagedFile& staged);
    // A committed file leaves its place again, to undo it: its source still holds the bytes. A
    // file that replaced another stays, and so does one on a card that went. Tells the user only
    // of a file that could not go back to its source.
    void takeBack(StagedFile& staged);

    // Moves the file into the user's trash where that frees space on its disk; elsewhere deletes
    // it for good once permission allows. Returns 0 only when the file is gone from its folder,
    // 1223 when permission was refused.
    OperationResult remove(const QString& path, PermanentDelete& permission);

private:
    void clearFolder(const QByteArray& folder);

    FileOperationServices services_;
    std::set<QByteArray> cleared_;
};

}  // namespace zelvorn
