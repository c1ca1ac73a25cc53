#include "transfer/file_operation.h"

#include "movies/sizes.h"
#include "transfer/data_copy.h"
#include "transfer/operation_context.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <functional>

namespace zelvorn {

namespace {

QString whenText(const timespec& t) {
    return QDateTime::fromSecsSinceEpoch(t.tv_sec).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString fileLine(const QString& what, const FileInfo& info) {
    return what + kilobyteText(info.size) + KByte_Suffix + QStringLiteral("  ") + whenText(info.modified);
}

// One copy or move, step by step. Every step that fails tells the user and ends the transfer
// with nothing changed but what the step before it had finished and undone.
class Transfer {
public:
    Transfer(const FileOperationServices& services, Operation operation) : context_(services, operation) {}

    int32_t run(const QString& from, const QString& to);

private:
    int32_t prepareDestination();
    int32_t makeFolders(const DrivePath& folder);
    int32_t rename();
    int32_t copy();
    int32_t writeCopy(const QByteArray& temporary);
    int32_t replaceForMove(const QByteArray& temporary);
    int32_t removeSource(const std::function<void()>& takeBack);
    QByteArray hiddenBeside(const char* suffix) const;
    void syncFolders();
    void makeOrdinary(const QByteArray& path);

    FileSystem& files() { return context_.services.files; }
    bool moving() const { return context_.operation == Operation::Move; }
    int32_t fail(int err) { return context_.fail(err, from_.shown()); }

    OperationContext context_;
    ResolvedPath from_;
    ResolvedPath to_;
    FileInfo source_;
    FileInfo folder_;
    bool replacing_ = false;
};

int32_t Transfer::run(const QString& from, const QString& to) {
    int32_t result = OperationResult::Failed;
    const auto resolvedFrom = context_.resolve(from, result);
    if (!resolvedFrom) return result;
    const auto resolvedTo = context_.resolve(to, result);
    if (!resolvedTo) return result;
    from_ = *resolvedFrom;
    to_ = *resolvedTo;

    // Before anything is made: a folder made on a card's empty mount point would land on the
    // system disk.
    if (!context_.stillMounted(to_.drivePath.letter) || (moving() && !context_.stillMounted(from_.drivePath.letter)))
        return context_.fail(OperationResult::NotReady, 0, from_.shown());
    if (const int err = files().status(from_.host, source_)) return fail(err);
    if (!source_.isFile()) return fail(EISDIR);
    if (const int32_t r = prepareDestination()) return r;

    if (moving() && source_.device == folder_.device) {
        const int32_t r = rename();
        if (r != EXDEV) return r;  // a rename across mount points of one file system: copy it
    }
    return copy();
}

// The destination folder (made when the user agrees), the same-file test, and the question
// before a file is replaced.
int32_t Transfer::prepareDestination() {
    int err = files().status(to_.hostFolder, folder_);
    if (err == ENOENT) {
        const QString folder = to_.drivePath.parent().text();
        const QString question =
            QStringLiteral("フォルダー ") + folder + QStringLiteral(" がありません。作成しますか？");
        if (context_.ask(QuestionKind::CreateFolder, question) != Answer::Yes) return OperationResult::Cancelled;
        if (const int32_t r = makeFolders(to_.drivePath.parent())) return r;
        err = files().status(to_.hostFolder, folder_);
    }
    if (err != 0) return context_.fail(err, to_.drivePath.parent().text());
    if (!folder_.isFolder()) return context_.fail(OperationResult::PathNotFound, 0, to_.drivePath.parent().text());

    FileInfo existing;
    err = files().status(to_.host, existing);
    const bool samePath = from_.host == to_.host;
    if (samePath || (err == 0 && existing.device == source_.device && existing.inode == source_.inode))
        return context_.fail(OperationResult::SameFile, 0, from_.shown());
    if (err == ENOENT) return OperationResult::Done;
    if (err != 0) return context_.fail(err, to_.shown());
    if (existing.isFolder()) return context_.fail(EISDIR, to_.shown());

    const QString question = QStringLiteral("ファイル ") + to_.shown() +
                             QStringLiteral(" は既にあります。置き換えますか？\r") +
                             fileLine(QStringLiteral("既存のファイル: "), existing) + QLatin1Char('\r') +
                             fileLine(QStringLiteral("新しいファイル: "), source_);
    switch (context_.ask(QuestionKind::ReplaceFile, question)) {
    case Answer::Yes:
        replacing_ = true;
        return OperationResult::Done;
    case Answer::No:
        return OperationResult::FileExists;
    case Answer::Cancel:
        break;
    }
    return OperationResult::Cancelled;
}

// Every missing folder from the drive's root down.
int32_t Transfer::makeFolders(const DrivePath& folder) {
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

// A move within one file system: the name moves, the bytes stay. Gives EXDEV untold when the
// two folders turn out to be apart after all.
int32_t Transfer::rename() {
    const int err = files().rename(from_.host, to_.host, replacing_ ? RenameMode::Replace : RenameMode::NoReplace);
    if (err == EXDEV) return EXDEV;
    if (err != 0) return fail(err);
    makeOrdinary(to_.host);
    syncFolders();
    return OperationResult::Done;
}

int32_t Transfer::copy() {
    // A hidden name that no list shows; one left by a crash is the same name, and goes first.
    const QByteArray temporary = hiddenBeside(".zelvorn-part");
    if (const int err = files().remove(temporary); err != 0 && err != ENOENT) return fail(err);
    if (const int32_t r = writeCopy(temporary)) return r;
    if (moving() && replacing_) return replaceForMove(temporary);

    // The copy is whole and on the disk; only now does it take the final name.
    const int err = files().rename(temporary, to_.host, replacing_ ? RenameMode::Replace : RenameMode::NoReplace);
    if (err != 0) {
        files().remove(temporary);
        return fail(err);
    }
    if (!moving()) {
        files().syncFolder(to_.hostFolder);
        return OperationResult::Done;
    }
    return removeSource([this] { files().remove(to_.host); });
}

// A move across file systems onto a file the user agreed to replace: that file is kept under a
// hidden name until the source is gone, and comes back if the source cannot go.
int32_t Transfer::replaceForMove(const QByteArray& temporary) {
    const QByteArray kept = hiddenBeside(".zelvorn-old");
    files().remove(kept);  // left by a crash after the file it kept had been replaced
    if (const int err = files().rename(to_.host, kept, RenameMode::NoReplace)) {
        files().remove(temporary);
        return fail(err);
    }
    const auto putBack = [this, kept] { files().rename(kept, to_.host, RenameMode::NoReplace); };
    if (const int err = files().rename(temporary, to_.host, RenameMode::NoReplace)) {
        files().remove(temporary);
        putBack();
        return fail(err);
    }
    const int32_t result = removeSource([this, putBack] {
        files().remove(to_.host);
        putBack();
    });
    if (result == OperationResult::Done) files().remove(kept);
    return result;
}

// The data into the hidden file, flushed, with the source's time and an ordinary mode.
int32_t Transfer::writeCopy(const QByteArray& temporary) {
    int in = -1;
    if (const int err = files().openForReading(from_.host, in)) return fail(err);
    int out = -1;
    if (const int err = files().createNew(temporary, out)) {
        files().close(in);
        return fail(err);
    }
    const ProgressTask task{operationTitle(context_.operation), from_.drivePath.name(), source_.size};
    int err = context_.services.progress.run(task, [this, in, out](const ProgressReport& report) {
        return copyData(files(), in, out, source_.size, report);
    });
    if (err == 0) err = files().sync(out);
    if (err == 0) {
        // Kept where the file system can keep them; a card's FAT has no owner or mode to set.
        files().setModifiedTime(out, source_.modified);
        files().setMode(out, ordinaryFileMode());
    }
    const int closed = files().close(out);
    if (err == 0) err = closed;
    files().close(in);
    if (err == 0) return OperationResult::Done;
    files().remove(temporary);
    return err == ECANCELED ? OperationResult::Cancelled : fail(err);
}

// The last step of a move across file systems, once the copy has its name: the source goes. A
// source that cannot go (a write-protected card) takes the copy back: a move happens whole or not
// at all.
int32_t Transfer::removeSource(const std::function<void()>& takeBack) {
    int err = files().syncFolder(to_.hostFolder);
    if (err == EINVAL) err = 0;  // a file system that keeps no folder of its own to flush
    if (err == 0) err = files().remove(from_.host);
    if (err != 0) {
        takeBack();
        return fail(err);
    }
    syncFolders();
    return OperationResult::Done;
}

QByteArray Transfer::hiddenBeside(const char* suffix) const {
    return to_.hostFolder + "/." + QFile::encodeName(to_.drivePath.name()) + suffix;
}

void Transfer::syncFolders() {
    files().syncFolder(to_.hostFolder);
    if (from_.hostFolder != to_.hostFolder) files().syncFolder(from_.hostFolder);
}

void Transfer::makeOrdinary(const QByteArray& path) {
    int fd = -1;
    if (files().openForReading(path, fd) != 0) return;
    files().setMode(fd, ordinaryFileMode());
    files().close(fd);
}

}  // namespace

int32_t FileOperation::transfer(Operation operation, const QString& from, const QString& to) {
    if (operation == Operation::Delete) return OperationResult::Failed;
    return Transfer(services_, operation).run(from, to);
}

}  // namespace zelvorn
