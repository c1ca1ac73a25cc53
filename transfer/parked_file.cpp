#include "transfer/parked_file.h"

namespace zelvorn {

Result ParkedFile::park() {
    context_.phase = Phase::Name;
    const ResolvedPath& to = staged_.to;
    // Locked before it moves: the lock goes with the file, and a file system without locks only
    // leaves it to the next run's sweep a little sooner.
    held_ = Descriptor(files());
    if (files().openForReading(to.host, held_.out()) == 0) files().lock(held_.get());
    const auto aside = [&](const QByteArray& name) { return files().rename(to.host, name, RenameMode::NoReplace); };
    if (const int err = makeUnderWorkingName(to.hostFolder, to.drivePath.name(), aside, working_)) {
        held_.close();
        return steps_.failAt(FaultSide::Destination, err);
    }
    state_ = State::Parked;
    // On the disk before anything takes a name: a power cut must not bring it back beside a new
    // movie file.
    if (const int err = files().syncFolder(to.hostFolder)) {
        staged_.destinationInDoubt = true;  // what stands under the name after a power cut
        putBack();
        return steps_.failAt(FaultSide::Destination, err);
    }
    staged_.replacing = false;  // its name is free now
    return Result::Done;
}

void ParkedFile::putBack() {
    if (state_ != State::Parked) return;
    // Still the file the user had, as the question showed it, and not something another program
    // made under the working name since.
    FileInfo now;
    if (files().status(working_, now) != 0 || now.device != staged_.replaced.device ||
        now.inode != staged_.replaced.inode) {
        state_ = State::Gone;  // not ours to touch any more
        held_.close();
        return;
    }
    // One that cannot come back stays hidden, for the next run into the folder to sweep away.
    if (files().rename(working_, staged_.to.host, RenameMode::NoReplace) != 0) return;
    state_ = State::Back;
    held_.close();
    if (files().syncFolder(staged_.to.hostFolder) != 0) staged_.destinationInDoubt = true;
}

void ParkedFile::drop() {
    if (state_ != State::Parked) return;
    state_ = State::Gone;
    // Flushed, for once a move is done no next run may come into this folder to sweep it away. A
    // removal that fails leaves a hidden file, which the next run into the folder sweeps.
    if (files().remove(working_) == 0) files().syncFolder(staged_.to.hostFolder);
    held_.close();
}

}  // namespace zelvorn
