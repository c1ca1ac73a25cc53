#include "transfer/file_steps.h"

#include "texts/texts.h"
#include "transfer/read_back.h"

#include <QFile>

namespace zelvorn {

namespace {

// A file system with no hard links (FAT) or none between these two names.
bool cannotLink(int err) {
    const Cause cause = causeOf(err);
    return cause == Cause::AccessDenied || cause == Cause::Unsupported;
}

}  // namespace

// Known before a question is asked or a folder made: FAT holds no file of 4 GiB or more. A
// destination folder not made yet lies on its drive's own volume. Whatever cannot be read here
// is left to the steps that need it, which tell it.
Result FileSteps::fits(OperationContext& context, int64_t size, const DrivePath& target) {
    VolumeInfo volume;
    if (size < Fat_File_Limit || context.volumes.volumeAt(target.parent(), volume) != 0 || !volume.fat)
        return Result::Done;
    return context.fail(Cause::TooLarge, 0, target.text());
}

Result FileSteps::prepare(const FilePath& from, const FilePath& to) {
    // Resolving asks whether each drive is ready, before anything is made: a folder made on a
    // card's empty mount point would land on the system disk.
    Result result = Cause::Other;
    const auto resolvedFrom = context_.resolve(from, result);
    if (!resolvedFrom) return result;
    const auto resolvedTo = context_.resolve(to, result);
    if (!resolvedTo) return result;
    staged_.from = *resolvedFrom;
    staged_.to = *resolvedTo;
    if (const int err = files().status(staged_.from.host, staged_.source)) {
        // Not found on a drive that is still there: a card that went would fail as not ready.
        const Result failed = failAt(FaultSide::Source, err);
        staged_.sourceMissing = failed == Cause::NotFound;
        return failed;
    }
    if (!staged_.source.isFile()) return failAt(FaultSide::Source, systemNumber(Cause::IsAFolder));
    // A move off a write-protected card could never remove its source: refused before anything
    // is asked or written, so no file the user agreed to replace is replaced for nothing.
    if (moving() && readOnly(staged_.from)) return failAt(FaultSide::Source, systemNumber(Cause::ReadOnly));
    if (const auto r = fits(context_, staged_.source.size, staged_.to.drivePath); !r.ok()) return r;
    return prepareDestination();
}

// Before anything is made, and again once the user has answered: the card may have been pulled out
// while a question waited.
Result FileSteps::stillThere() {
    if (!context_.ready(staged_.to.drivePath.letter)) return context_.fail(Cause::NotReady, 0, staged_.to.shown());
    if (!context_.ready(staged_.from.drivePath.letter)) return context_.fail(Cause::NotReady, 0, staged_.from.shown());
    return Result::Done;
}

// The destination folder (made when the user agrees), the same-file test, and the question
// before a file is replaced. The file system looks the name up as it stores it: a card that
// ignores letter case finds a0001.mai for A0001.MAI, and the user is asked.
Result FileSteps::prepareDestination() {
    const ResolvedPath& to = staged_.to;
    int err = files().status(to.hostFolder, folder_);
    if (causeOf(err) == Cause::NotFound) {
        const QString question = createFolderQuestion(to.drivePath.parent().text());
        if (context_.ask(QuestionKind::CreateFolder, question) != Answer::Yes) return Cause::Cancelled;
        if (const auto r = stillThere(); !r.ok()) return r;
        if (const auto r = makeFolders(to.drivePath.parent()); !r.ok()) return r;
        err = files().status(to.hostFolder, folder_);
    } else if (err == 0 && !context_.foldersInDoubt.empty()) {
        if (const auto r = makeFolders(to.drivePath.parent()); !r.ok()) return r;
    }
    if (err != 0) return failAt(FaultSide::Destination, err);
    if (!folder_.isFolder()) return context_.fail(Cause::NoFolder, 0, to.shown());

    FileInfo existing;
    err = files().status(to.host, existing);
    const bool samePath = staged_.from.host == to.host;
    if (samePath || (err == 0 && existing.device == staged_.source.device && existing.inode == staged_.source.inode))
        return context_.fail(Cause::SameFile, 0, staged_.from.shown());
    if (causeOf(err) == Cause::NotFound) return Result::Done;
    if (err != 0) return context_.fail(err, to.shown());
    if (existing.isFolder()) return context_.failAsCall(Cause::IsAFolder, to.shown());

    const QString question = replaceQuestion(to.shown(), existing, staged_.source);
    switch (context_.ask(QuestionKind::ReplaceFile, question)) {
    case Answer::Yes:
        staged_.replacing = true;
        staged_.replaced = existing;
        return stillThere();
    case Answer::No:
        return Cause::Exists;
    case Answer::Cancel:
        break;
    }
    return Cause::Cancelled;
}

// Every missing folder from the drive's root down, each made durable in its parent before a file
// goes into it: a file written into a folder that a power cut forgets would be lost with it. A
// folder whose parent could not be flushed when it was made is flushed again before it is used.
Result FileSteps::makeFolders(const DrivePath& folder) {
    DrivePath path{folder.letter, {}};
    for (const QString& part : folder.parts) {
        path = path.child(part);
        const QByteArray host = QFile::encodeName(*context_.services.drives.hostPath(path));
        FileInfo info;
        const bool there = files().status(host, info) == 0 && info.isFolder();
        if (there && !context_.foldersInDoubt.contains(host)) continue;
        if (!there)
            if (const int err = files().makeFolder(host); err != 0 && causeOf(err) != Cause::Exists)
                return failAt(FaultSide::Destination, err);
        context_.foldersInDoubt.insert(host);
        if (const int err = files().syncFolder(QFile::encodeName(*context_.services.drives.hostPath(path.parent()))))
            return failAt(FaultSide::Destination, err);
        context_.foldersInDoubt.erase(host);
    }
    return Result::Done;
}

Result FileSteps::write(SourceName sourceName) {
    context_.phase = Phase::Write;
    if (!moving() || staged_.source.device != folder_.device) return copy();
    if (sourceName == SourceName::GoesAtCommit) {
        staged_.staging = Staging::Renamed;
        return Result::Done;
    }
    // The file takes its second name under a hidden one first, so that a crash leaves nothing
    // but the source under a name of the list's.
    QByteArray hidden;
    const int err = makeUnderWorkingName(
        staged_.to.hostFolder, staged_.to.drivePath.name(),
        [&](const QByteArray& name) { return files().link(staged_.from.host, name); }, hidden);
    if (causeOf(err) == Cause::OtherVolume) return copy();  // two mount points of one file system
    if (cannotLink(err)) {
        staged_.staging = Staging::Renamed;
        return Result::Done;
    }
    if (err != 0) return failAt(FaultSide::Destination, err);
    staged_.hidden = hidden;
    staged_.staging = Staging::Linked;
    if (files().openForReading(hidden, staged_.hiddenFile.out()) == 0) files().lock(staged_.hiddenFile.get());
    return Result::Done;
}

// The data into a hidden file, locked while it waits for its name, with the source's time and an
// ordinary mode, then flushed: the time and mode are on the disk with the data.
Result FileSteps::copy() {
    context_.phase = Phase::Write;
    Descriptor in(files());
    if (const int err = files().openForReading(staged_.from.host, in.out())) return failAt(FaultSide::Source, err);
    QByteArray hidden;
    staged_.hiddenFile = Descriptor(files());
    const auto create = [&](const QByteArray& name) { return files().createNew(name, staged_.hiddenFile.out()); };
    if (const int err = makeUnderWorkingName(staged_.to.hostFolder, staged_.to.drivePath.name(), create, hidden))
        return failAt(FaultSide::Destination, err);
    staged_.hidden = hidden;
    staged_.staging = Staging::Copied;
    // A file system without locks only lets a second copy at work here take this for a leftover.
    files().lock(staged_.hiddenFile.get());

    const int out = staged_.hiddenFile.get();
    const int64_t size = staged_.source.size;
    const bool check = readsBack(context_.volumes, context_.services.readBack, staged_.to.drivePath.parent());
    FaultSide side = FaultSide::Either;
    std::optional<Cause> verdict;  // what the read-back found, where it found no errno
    ProgressTask task{wordsFor(staged_.operation).title, staged_.from.drivePath.name(), runBytes(size, check)};
    if (check) task.checkedFrom = size;
    const int err = context_.services.progress.run(task, [&](const ProgressReport& report) {
        if (const int copied = copyData(files(), in.get(), out, size, report, side)) return copied;
        // Kept where the file system can keep them; a card's FAT has no owner or mode to set.
        files().setModifiedTime(out, staged_.source.modified);
        files().setMode(out, ordinaryFileMode());
        side = FaultSide::Destination;
        if (const int synced = files().sync(out)) return synced;
        if (!check) return 0;
        return readBack([&](int64_t compared) { return report(size + compared); }, side, verdict);
    });
    if (err == 0 && !verdict) return Result::Done;
    staged_.abandon();
    if (causeOf(err) == Cause::Cancelled) return Cause::Cancelled;
    if (err != 0) return failAt(side, err);
    if (const auto r = stillThere(); !r.ok()) return r;
    return context_.fail(*verdict, 0, *verdict == Cause::SourceChanged ? staged_.from.shown() : staged_.to.shown());
}

// What was written, as the disk gives it back, against the source; a source that is no longer the
// one that was copied (its size or time changed meanwhile) fails the file under its own name.
int FileSteps::readBack(const ProgressReport& report, FaultSide& side, std::optional<Cause>& verdict) {
    side = FaultSide::Source;
    Descriptor source(files());
    if (const int err = files().openForReading(staged_.from.host, source.out())) return err;
    side = FaultSide::Destination;
    Descriptor copy(files());
    if (const int err = files().openForReadingBack(staged_.hidden, copy.out())) return err;
    bool differs = false;
    const int compared = compareWithDisk(files(), source.get(), copy.get(), staged_.source.size, report, side, differs);
    if (causeOf(compared) == Cause::Cancelled) return compared;
    FileInfo now;
    if (const int err = files().status(staged_.from.host, now)) {
        side = FaultSide::Source;
        return err;
    }
    const timespec& then = staged_.source.modified;
    if (now.size != staged_.source.size || now.modified.tv_sec != then.tv_sec || now.modified.tv_nsec != then.tv_nsec)
        verdict = Cause::SourceChanged;
    else if (compared == 0 && differs)
        verdict = Cause::ReadBackMismatch;
    return verdict ? 0 : compared;
}

// The name is given the moment the rename succeeds: whatever fails after it, the file may be at
// its destination, and only a take-back removes it again.
Result FileSteps::commit() {
    context_.phase = Phase::Name;
    if (const auto r = stillThere(); !r.ok()) return r;
    const RenameMode mode = staged_.replacing ? RenameMode::Replace : RenameMode::NoReplace;
    if (staged_.staging == Staging::Renamed) {
        const int err = files().rename(staged_.from.host, staged_.to.host, mode);
        if (causeOf(err) == Cause::OtherVolume) {
            // Two mount points of one file system: the bytes have to move after all.
            if (const auto r = copy(); !r.ok()) return r;
            return commit();
        }
        if (err != 0) return failAt(FaultSide::Either, err);
        staged_.committed = true;
        makeOrdinary(staged_.to.host);
        // Both folders: the name has arrived in the one and left the other.
        if (const int synced = files().syncFolder(staged_.to.hostFolder)) {
            staged_.destinationInDoubt = staged_.sourceInDoubt = true;
            return failAt(FaultSide::Destination, synced);
        }
        staged_.arrived = true;
        if (staged_.from.hostFolder == staged_.to.hostFolder) return Result::Done;
        if (const int synced = files().syncFolder(staged_.from.hostFolder)) {
            staged_.sourceInDoubt = true;
            return failAt(FaultSide::Source, synced);
        }
        return Result::Done;
    }
    // Closed first, so that a close's late report of a failed write is heard before the name is taken.
    if (const int err = staged_.hiddenFile.close()) return failAt(FaultSide::Destination, err);
    if (const int err = files().rename(staged_.hidden, staged_.to.host, mode))
        return failAt(FaultSide::Destination, err);
    staged_.committed = true;
    staged_.hidden.clear();
    if (staged_.staging == Staging::Linked) makeOrdinary(staged_.to.host);
    if (const int err = files().syncFolder(staged_.to.hostFolder)) {
        staged_.destinationInDoubt = true;
        return failAt(FaultSide::Destination, err);
    }
    staged_.arrived = true;
    return Result::Done;
}

bool FileSteps::flushAgain() {
    staged_.arrived = files().syncFolder(staged_.to.hostFolder) == 0;
    // A rename is on the disk once both of its folders are.
    if (staged_.arrived && staged_.staging == Staging::Renamed) return files().syncFolder(staged_.from.hostFolder) == 0;
    return staged_.arrived;
}

// A move's last step, once its destination is durable: the source goes. A removal that failed
// while the source is plainly still there keeps it; one whose outcome cannot be told (the drive
// went, or the check after it fails) counts as done, so that nothing takes the destination's copy
// back on the strength of a source that may be gone. A source gone from its folder all the same
// (another program deleted it) is no failure.
Result FileSteps::finish() {
    if (!moving() || !staged_.committed || staged_.staging == Staging::Renamed) return Result::Done;
    context_.phase = Phase::RemoveSource;
    const int err = files().remove(staged_.from.host);
    Place check = Place::Gone;  // where the source is now, as far as can be told
    if (err != 0) {
        check = context_.lookAfterFailure(staged_.from);
        if (check == Place::Named) return failAt(FaultSide::Source, err);
    }
    staged_.sourceGone = true;
    if (check == Place::InDoubt) {
        staged_.sourceInDoubt = true;
        return failAt(FaultSide::Source, err);
    }
    if (const int synced = files().syncFolder(staged_.from.hostFolder)) {
        staged_.sourceInDoubt = true;
        return failAt(FaultSide::Source, synced);
    }
    return Result::Done;
}

bool FileSteps::takeBack() {
    if (!staged_.committed) return true;
    context_.phase = Phase::TakeBack;
    // A card that went keeps what it had.
    if (!context_.ready(staged_.to.drivePath.letter)) return false;
    if (staged_.staging == Staging::Renamed) {
        // The only copy is at the destination: back to the source, both folders flushed.
        if (!context_.ready(staged_.from.drivePath.letter) ||
            files().rename(staged_.to.host, staged_.from.host, RenameMode::NoReplace) != 0)
            return false;
        staged_.committed = false;
        const bool back = files().syncFolder(staged_.from.hostFolder) == 0;
        const bool left = back && files().syncFolder(staged_.to.hostFolder) == 0;
        staged_.sourceInDoubt |= !back;
        staged_.destinationInDoubt |= !left;
        return left;
    }
    if (files().remove(staged_.to.host) != 0) return false;
    staged_.committed = false;
    const bool left = files().syncFolder(staged_.to.hostFolder) == 0;
    staged_.destinationInDoubt |= !left;
    return left;
}

void FileSteps::makeOrdinary(const QByteArray& path) {
    Descriptor fd(files());
    if (files().openForReading(path, fd.out()) == 0) files().setMode(fd.get(), ordinaryFileMode());
}

// The failure told once, naming the file at fault: a card that went is not ready; a step of the
// kernel's copy names the side that is read-only, else both.
Result FileSteps::failAt(FaultSide side, int err) {
    if (const auto r = stillThere(); !r.ok()) return r;
    if (side == FaultSide::Either) {
        // Only a write meets a full or write-protected disk.
        const Cause cause = causeOf(err);
        const bool writing = cause == Cause::NoRoom || cause == Cause::ReadOnly;
        if (writing || readOnly(staged_.to))
            side = FaultSide::Destination;
        else if (readOnly(staged_.from))
            side = FaultSide::Source;
    }
    switch (side) {
    case FaultSide::Source:
        return context_.fail(err, staged_.from.shown());
    case FaultSide::Destination:
        return context_.fail(err, staged_.to.shown());
    case FaultSide::Either:
        break;
    }
    return context_.fail(err, staged_.from.shown() + QStringLiteral(" → ") + staged_.to.shown());
}

bool FileSteps::readOnly(const ResolvedPath& path) {
    VolumeInfo volume;
    return context_.volumes.volumeOf(path.hostFolder, volume) == 0 && volume.readOnly;
}

}  // namespace zelvorn
