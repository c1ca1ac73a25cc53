#pragma once
// An older file at a destination that a replace takes out of its name before the new pair takes
// its own: each rename changes one name, so a pair on its way from the older version to the new
// one has to pass through "no index file", or an index file would stand beside a movie file it
// never stood beside. Parked under a working name, and locked there so that another copy of the
// program does not take it for a leftover, it comes back where the replace does not happen, and
// goes once it has.

#include "transfer/file_steps.h"

namespace zelvorn {

class ParkedFile {
public:
    // steps: the staged file whose destination holds the older file.
    explicit ParkedFile(FileSteps& steps, OperationContext& context, StagedFile& staged)
        : steps_(steps), context_(context), staged_(staged) {}

    // The older file leaves its name, and that is flushed; the name is then free for the new
    // file. A failure puts it back as far as that can be done, and is told.
    Result park();
    // Back under its name, if it is still the file that was parked and the name is still free.
    void putBack();
    // Gone for good, flushed: the new file has its name, or the older one may never come back.
    void drop();
    // It left its name and did not come back: parked still, or gone.
    bool away() const { return state_ == State::Parked || state_ == State::Gone; }

private:
    FileSystem& files() { return context_.services.files; }

    FileSteps& steps_;
    OperationContext& context_;
    StagedFile& staged_;
    enum class State { None, Parked, Back, Gone } state_ = State::None;
    QByteArray working_;
    Descriptor held_;
};

}  // namespace zelvorn
