#include "transfer/file_operation.h"

#include "movies/sizes.h"
#include "platform/app_info.h"
#include "transfer/data_copy.h"
#include "transfer/operation_context.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>

namespace zelvorn {

namespace {

QString whenText(const timespec& t) {
    return QDateTime::fromSecsSinceEpoch(t.tv_sec).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString fileLine(const QString& what, const FileInfo& info) {
    return what + kilobyteText(info.size) + KByte_Suffix + QStringLiteral("  ") + whenText(info.modified);
}

// A file system with no hard links (FAT) or none between these two names.
bool cannotLink(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK; }

// The steps of one transfer over its staged file. Every step that fails tells the user once and
// leaves what the steps before it had made to the staged file's own undoing.
class Steps {
public:
    Steps(const FileOperationServices& services, StagedFile& staged)
        : context_(services, staged.operation), s_(staged) {}

    OperationResult prepare(const QString& from, const QString& to);
    OperationResult write(SourceName sourceName);
    OperationResult commit();
    OperationResult finish();
    void takeBack();

private:
    OperationResult stillThere();
    OperationResult prepareDestination();
    OperationResult makeFolders(const DrivePath& folder);
    OperationResult copy();
    void makeOrdinary(const QByteArray& path);
    OperationResult failAt(FaultSide side, int err);
    bool readOnly(const ResolvedPath& path);

    FileSystem& files() { return context_.services.files; }
    bool moving() const { return s_.moving(); }

    OperationContext context_;
    StagedFile& s_;
    FileInfo folder_;
};

OperationResult Steps::prepare(const QString& from, const QString& to) {
    // Resolving asks whether each drive is ready, before anything is made: a folder made on a
    // card's empty mount point would land on the system disk.
    OperationResult result = OperationResult::Failed;
    const auto resolvedFrom = context_.resolve(from, result);
    if (!resolvedFrom) return result;
    const auto resolvedTo = context_.resolve(to, result);
    if (!resolvedTo) return result;
    s_.from = *resolvedFrom;
    s_.to = *resolvedTo;
    if (const int err = files().status(s_.from.host, s_.source)) return failAt(FaultSide::Source, err);
    if (!s_.source.isFile()) return failAt(FaultSide::Source, EISDIR);
    // A move off a write-protected card could never remove its source: refused before anything
    // is asked or written, so no file the user agreed to replace is replaced for nothing.
    if (moving() && readOnly(s_.from)) return failAt(FaultSide::Source, EROFS);
    if (const auto r = prepareDestination(); r != OperationResult::Done) return r;

    // Known before a byte is written: FAT holds no file of 4 GiB or more.
    VolumeInfo volume;
    if (files().volumeOf(s_.to.hostFolder, volume) == 0 && volume.fat && s_.source.size >= Fat_File_Limit)
        return context_.fail(OperationResult::FileTooLarge, 0, s_.to.shown());
    return OperationResult::Done;
}

// Before anything is made, and again once the user has answered: the card may have been pulled out
// while a question waited.
OperationResult Steps::stillThere() {
    if (!context_.ready(s_.to.drivePath.letter)) return context_.fail(OperationResult::NotReady, 0, s_.to.shown());
    if (!context_.ready(s_.from.drivePath.letter)) return context_.fail(OperationResult::NotReady, 0, s_.from.shown());
    return OperationResult::Done;
}

// The destination folder (made when the user agrees), the same-file test, and the question
// before a file is replaced. The file system looks the name up as it stores it: a card that
// ignores letter case finds a0001.mai for A0001.MAI, and the user is asked.
OperationResult Steps::prepareDestination() {
    const ResolvedPath& to = s_.to;
    int err = files().status(to.hostFolder, folder_);
    if (err == ENOENT) {
        const QString folder = to.drivePath.parent().text();
        const QString question =
            QStringLiteral("フォルダー ") + folder + QStringLiteral(" がありません。作成しますか？");
        if (context_.ask(QuestionKind::CreateFolder, question) != Answer::Yes) return OperationResult::Cancelled;
        if (const auto r = stillThere(); r != OperationResult::Done) return r;
        if (const auto r = makeFolders(to.drivePath.parent()); r != OperationResult::Done) return r;
        err = files().status(to.hostFolder, folder_);
    }
    if (err != 0) return context_.fail(err, to.drivePath.parent().text());
    if (!folder_.isFolder()) return context_.fail(OperationResult::PathNotFound, 0, to.drivePath.parent().text());

    FileInfo existing;
    err = files().status(to.host, existing);
    const bool samePath = s_.from.host == to.host;
    if (samePath || (err == 0 && existing.device == s_.source.device && existing.inode == s_.source.inode))
        return context_.fail(OperationResult::SameFile, 0, s_.from.shown());
    if (err == ENOENT) return OperationResult::Done;
    if (err != 0) return context_.fail(err, to.shown());
    if (existing.isFolder()) return context_.fail(EISDIR, to.shown());

    const QString question = QStringLiteral("ファイル ") + to.shown() +
                             QStringLiteral(" は既にあります。置き換えますか？\r") +
                             fileLine(QStringLiteral("既存のファイル: "), existing) + QLatin1Char('\r') +
                             fileLine(QStringLiteral("新しいファイル: "), s_.source);
    switch (context_.ask(QuestionKind::ReplaceFile, question)) {
    case Answer::Yes:
        s_.replacing = true;
        return stillThere();
    case Answer::No:
        return OperationResult::FileExists;
    case Answer::Cancel:
        break;
    }
    return OperationResult::Cancelled;
}

// Every missing folder from the drive's root down, each made durable in its parent.
OperationResult Steps::makeFolders(const DrivePath& folder) {
    DrivePath path{folder.letter, {}};
    for (const QString& part : folder.parts) {
        path = path.child(part);
        const QByteArray host = QFile::encodeName(*context_.services.drives.hostPath(path));
        FileInfo info;
        if (files().status(host, info) == 0 && info.isFolder()) continue;
        if (const int err = files().makeFolder(host); err != 0 && err != EEXIST) return context_.fail(err, path.text());
        files().syncFolder(QFile::encodeName(*context_.services.drives.hostPath(path.parent())));
    }
    return OperationResult::Done;
}

OperationResult Steps::write(SourceName sourceName) {
    if (!moving() || s_.source.device != folder_.device) return copy();
    if (sourceName == SourceName::GoesAtCommit) {
        s_.staging = Staging::Renamed;
        return OperationResult::Done;
    }
    // The file takes its second name under a hidden one first, so that a crash leaves nothing
    // but the source under a name of the list's.
    const QByteArray hidden = hiddenName(s_.to.hostFolder, s_.to.drivePath.name());
    const int err = files().link(s_.from.host, hidden);
    if (err == EXDEV) return copy();  // two mount points of one file system
    if (cannotLink(err)) {
        s_.staging = Staging::Renamed;
        return OperationResult::Done;
    }
    if (err != 0) return failAt(FaultSide::Destination, err);
    s_.hidden = hidden;
    s_.staging = Staging::Linked;
    if (files().openForReading(hidden, s_.hiddenFile.out()) == 0) files().lock(s_.hiddenFile.get());
    return OperationResult::Done;
}

// The data into a hidden file, locked while it waits for its name, with the source's time and an
// ordinary mode, then flushed: the time and mode are on the disk with the data.
OperationResult Steps::copy() {
    Descriptor in(files());
    if (const int err = files().openForReading(s_.from.host, in.out())) return failAt(FaultSide::Source, err);
    const QByteArray hidden = hiddenName(s_.to.hostFolder, s_.to.drivePath.name());
    s_.hiddenFile = Descriptor(files());
    if (const int err = files().createNew(hidden, s_.hiddenFile.out())) return failAt(FaultSide::Destination, err);
    s_.hidden = hidden;
    s_.staging = Staging::Copied;
    // A file system without locks only lets a second copy at work here take this for a leftover.
    files().lock(s_.hiddenFile.get());

    const int out = s_.hiddenFile.get();
    FaultSide side = FaultSide::Either;
    const ProgressTask task{operationTitle(s_.operation), s_.from.drivePath.name(), s_.source.size};
    int err = context_.services.progress.run(task, [&](const ProgressReport& report) {
        return copyData(files(), in.get(), out, s_.source.size, report, side);
    });
    if (err == 0) {
        // Kept where the file system can keep them; a card's FAT has no owner or mode to set.
        files().setModifiedTime(out, s_.source.modified);
        files().setMode(out, ordinaryFileMode());
        side = FaultSide::Destination;
        err = files().sync(out);
    }
    if (err == 0) return OperationResult::Done;
    s_.abandon();
    return err == ECANCELED ? OperationResult::Cancelled : failAt(side, err);
}

OperationResult Steps::commit() {
    if (const auto r = stillThere(); r != OperationResult::Done) return r;
    const RenameMode mode = s_.replacing ? RenameMode::Replace : RenameMode::NoReplace;
    if (s_.staging == Staging::Renamed) {
        const int err = files().rename(s_.from.host, s_.to.host, mode);
        if (err == EXDEV) {
            // Two mount points of one file system: the bytes have to move after all.
            if (const auto r = copy(); r != OperationResult::Done) return r;
            return commit();
        }
        if (err != 0) return failAt(FaultSide::Either, err);
        s_.committed = true;
        makeOrdinary(s_.to.host);
        // Both folders: the name has left the one and arrived in the other.
        int synced = files().syncFolder(s_.to.hostFolder);
        if (synced == 0 && s_.from.hostFolder != s_.to.hostFolder) synced = files().syncFolder(s_.from.hostFolder);
        return synced == 0 ? OperationResult::Done : failAt(FaultSide::Destination, synced);
    }
    // Closed first, so that a close's late report of a failed write is heard before the name is taken.
    if (const int err = s_.hiddenFile.close()) return failAt(FaultSide::Destination, err);
    if (const int err = files().rename(s_.hidden, s_.to.host, mode)) return failAt(FaultSide::Destination, err);
    s_.committed = true;
    s_.hidden.clear();
    if (s_.staging == Staging::Linked) makeOrdinary(s_.to.host);
    if (const int err = files().syncFolder(s_.to.hostFolder)) return failAt(FaultSide::Destination, err);
    return OperationResult::Done;
}

// A move's last step, once its destination is durable: the source goes. A source gone from its
// folder all the same (another program deleted it) leaves the copy as the only one: that is no
// failure. A card pulled out takes the source's folder with it, and keeps the source.
OperationResult Steps::finish() {
    if (!moving() || !s_.committed || s_.staging == Staging::Renamed) return OperationResult::Done;
    int err = files().remove(s_.from.host);
    FileInfo left;
    if (err != 0 && context_.ready(s_.from.drivePath.letter) && files().status(s_.from.hostFolder, left) == 0 &&
        files().status(s_.from.host, left) == ENOENT)
        err = 0;
    if (err != 0) return failAt(FaultSide::Source, err);
    if (const int synced = files().syncFolder(s_.from.hostFolder)) return failAt(FaultSide::Source, synced);
    return OperationResult::Done;
}

void Steps::takeBack() {
    if (!s_.committed) return;
    s_.committed = false;
    if (s_.staging == Staging::Renamed) {
        // The only copy is at the destination: back to the source, or the user learns where it is.
        if (context_.ready(s_.to.drivePath.letter) && context_.ready(s_.from.drivePath.letter) &&
            files().rename(s_.to.host, s_.from.host, RenameMode::NoReplace) == 0) {
            files().syncFolder(s_.from.hostFolder);
            files().syncFolder(s_.to.hostFolder);
            return;
        }
        context_.services.messages.show(
            QStringLiteral("ファイルを元に戻せなかったため、転送先に残しました: ") + s_.to.shown(), App::Title,
            MessageButtons::Ok);
        return;
    }
    // A file that replaced another stays: the one it replaced is gone. On a card that went, the
    // file went with it.
    if (s_.replacing || !context_.ready(s_.to.drivePath.letter)) return;
    if (files().remove(s_.to.host) == 0) files().syncFolder(s_.to.hostFolder);
}

void Steps::makeOrdinary(const QByteArray& path) {
    Descriptor fd(files());
    if (files().openForReading(path, fd.out()) == 0) files().setMode(fd.get(), ordinaryFileMode());
}

// The failure told once, naming the file at fault: a card that went is not ready; a step of the
// kernel's copy names the side that is read-only, else both.
OperationResult Steps::failAt(FaultSide side, int err) {
    if (const auto r = stillThere(); r != OperationResult::Done) return r;
    if (side == FaultSide::Either) {
        // Only a write meets a full or write-protected disk.
        const bool writing = err == ENOSPC || err == EDQUOT || err == EFBIG || err == EROFS;
        if (writing || readOnly(s_.to))
            side = FaultSide::Destination;
        else if (readOnly(s_.from))
            side = FaultSide::Source;
    }
    switch (side) {
    case FaultSide::Source:
        return context_.fail(err, s_.from.shown());
    case FaultSide::Destination:
        return context_.fail(err, s_.to.shown());
    case FaultSide::Either:
        break;
    }
    return context_.fail(err, s_.from.shown() + QStringLiteral(" → ") + s_.to.shown());
}

bool Steps::readOnly(const ResolvedPath& path) {
    VolumeInfo volume;
    return files().volumeOf(path.hostFolder, volume) == 0 && volume.readOnly;
}

}  // namespace

OperationResult FileOperation::transfer(Operation operation, const QString& from, const QString& to) {
    StagedFile staged;
    clearLeftovers(to);
    if (const auto r = stage(operation, from, to, staged); r != OperationResult::Done) return r;
    if (const auto r = commit(staged); r != OperationResult::Done) {
        takeBack(staged);
        return r;
    }
    if (const auto r = finish(staged); r != OperationResult::Done) {
        takeBack(staged);
        return r;
    }
    return OperationResult::Done;
}

OperationResult FileOperation::stage(Operation operation, const QString& from, const QString& to, StagedFile& staged,
                                     SourceName sourceName) {
    staged.abandon();
    staged.files = &services_.files;
    staged.operation = operation;
    staged.staging = Staging::None;
    staged.replacing = false;
    staged.committed = false;
    if (operation == Operation::Delete) {
        OperationContext context(services_, operation);
        return context.fail(OperationResult::Failed, EINVAL, from);
    }
    Steps steps(services_, staged);
    if (const auto r = steps.prepare(from, to); r != OperationResult::Done) return r;
    return steps.write(sourceName);
}

OperationResult FileOperation::commit(StagedFile& staged) { return Steps(services_, staged).commit(); }

OperationResult FileOperation::finish(StagedFile& staged) { return Steps(services_, staged).finish(); }

void FileOperation::takeBack(StagedFile& staged) { Steps(services_, staged).takeBack(); }

}  // namespace zelvorn
