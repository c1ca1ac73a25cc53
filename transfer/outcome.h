#pragma once
// What became of a file or a pair the engine handled: where each of its files is now, and the
// failure that decided it. The engine tells nobody; a run words its one message from this.

#include "platform/cause.h"

#include <QString>
#include <optional>
#include <vector>

namespace zelvorn {

// Where a file is now. A flush that failed after a name was given or removed in a folder leaves
// that name in doubt for good: a later flush that succeeds proves nothing of the write it lost.
enum class Place : uint8_t {
    Named,    // under its name, surely
    Gone,     // not there, surely
    InDoubt,  // a name given or removed whose folder could not be flushed
};

// The step of a file operation that a failure came at.
enum class Phase : uint8_t { Prepare, Write, Name, RemoveSource, TakeBack, Delete };

// The failure that decided an outcome: the step, the file at fault (a drive path, or two joined by
// an arrow where either side may be at fault), the cause, and the system's error number (0: none).
struct FileFailure {
    Phase phase = Phase::Prepare;
    QString file;
    Cause cause = Cause::Other;
    int err = 0;
};

// What the engine did to one file beyond its place, for the message to say.
enum class Note : uint8_t {
    None,
    NotPutBack,       // at the destination still: its take-back failed
    KeptForIndex,     // a movie file kept at the destination, its index file's take-back in doubt
    TakeBackInDoubt,  // an index file taken back whose take-back could not be flushed
    Replaced,         // a new movie file took the place of an older one, and stays without its index file
    ReplacedInDoubt,  // the same, where whether the new one took the place cannot be told
    OlderRemoved,     // an older index file that the new one was to replace is gone, and its pair with it
};

enum class Role : uint8_t { SourceIndex, SourceMovie, DestinationIndex, DestinationMovie };

struct FileAt {
    Role role;
    QString file;  // its drive path
    Place place;
    bool named;  // under its name as far as the engine can tell, even while in doubt
    Note note = Note::None;
};

struct Outcome {
    std::vector<FileAt> files;
    std::optional<FileFailure> failure;

    const FileAt* find(Role role) const {
        for (const FileAt& f : files)
            if (f.role == role) return &f;
        return nullptr;
    }
};

}  // namespace zelvorn
