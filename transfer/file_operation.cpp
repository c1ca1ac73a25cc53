#include "transfer/file_operation.h"

#include "movies/sizes.h"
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

// One copy or move, step by step. Every step that fails tells the user and ends the transfer
// with nothing changed but what the step before it had finished and undone.
class Transfer {
public:
    Transfer(const FileOperationServices& services, Operation operation, ReplacedFile* keep)
        : context_(services, operation), keep_(keep) {}

    int32_t run(const QString& from, const QString& to);

private:
    int32_t prepareDestination();
    int32_t stillThere();
    int32_t makeFolders(const DrivePath& folder);
    int32_t rename();
    int32_t copy();
    int32_t writeCopy(const QByteArray& temporary);
    int32_t removeSource();
    bool keepsAside() const;
    RenameMode finalMode() const;
    int32_t setAside();
    void putBack();
    void finishAside();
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
    ReplacedFile* keep_;
    QByteArray kept_;
    bool aside_ = false;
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
    if (const int32_t r = stillThere()) return r;
    if (const int err = files().status(from_.host, source_)) return fail(err);
    if (!source_.isFile()) return fail(EISDIR);
    if (const int32_t r = prepareDestination()) return r;

    if (moving() && source_.device == folder_.device) {
        const int32_t r = rename();
        if (r != EXDEV) return r;  // a rename across mount points of one file system: copy it
    }
    return copy();
}

// Before anything is made, and again once the user has answered: the card may have been pulled out
// while a question waited.
int32_t Transfer::stillThere() {
    if (!context_.stillMounted(to_.drivePath.letter) || (moving() && !context_.stillMounted(from_.drivePath.letter)))
        return context_.fail(OperationResult::NotReady, 0, from_.shown());
    return OperationResult::Done;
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
        if (const int32_t r = stillThere()) return r;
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
        return stillThere();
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
    if (const int32_t r = setAside()) return r;
    const int err = files().rename(from_.host, to_.host, finalMode());
    if (err != 0) putBack();
    if (err == EXDEV) return EXDEV;
    if (err != 0) return fail(err);
    makeOrdinary(to_.host);
    // One flush: a rename is atomic, so the file is whole under one name or the other whatever
    // happens; the flush makes its new place durable before the caller goes on.
    files().syncFolder(to_.hostFolder);
    finishAside();
    return OperationResult::Done;
}

int32_t Transfer::copy() {
    // A hidden name that no list shows; one left by a crash is the same name, and goes first.
    const QByteArray temporary = hiddenBeside(".zelvorn-part");
    if (const int err = files().remove(temporary); err != 0 && err != ENOENT) return fail(err);
    if (const int32_t r = writeCopy(temporary)) return r;

    // The copy is whole and on the disk; only now does it take the final name.
    int32_t result = setAside();
    if (result == OperationResult::Done) {
        if (const int err = files().rename(temporary, to_.host, finalMode())) {
            putBack();
            result = fail(err);
        }
    }
    if (result != OperationResult::Done) {
        files().remove(temporary);
        return result;
    }
    if (moving()) {
        result = removeSource();
    } else {
        files().syncFolder(to_.hostFolder);
    }
    if (result == OperationResult::Done) finishAside();
    return result;
}

// A file the user agreed to replace waits under a hidden name while the new one takes its place,
// where it can still come back: until the source of a move is gone, or for as long as the caller
// keeps it. Otherwise the new file replaces it in one step.
bool Transfer::keepsAside() const { return replacing_ && (moving() || keep_ != nullptr); }

RenameMode Transfer::finalMode() const {
    return replacing_ && !keepsAside() ? RenameMode::Replace : RenameMode::NoReplace;
}

int32_t Transfer::setAside() {
    // Still aside from a rename that could not put it back: the hidden file is that file.
    if (!keepsAside() || aside_) return OperationResult::Done;
    kept_ = hiddenBeside(".zelvorn-old");
    files().remove(kept_);  // left by a crash after the file it kept had been replaced
    if (const int err = files().rename(to_.host, kept_, RenameMode::NoReplace)) return fail(err);
    aside_ = true;
    return OperationResult::Done;
}

void Transfer::putBack() {
    if (aside_ && files().rename(kept_, to_.host, RenameMode::NoReplace) == 0) aside_ = false;
}

void Transfer::finishAside() {
    if (!aside_) return;
    if (keep_)
        *keep_ = ReplacedFile{to_.shown(), to_.host, kept_};
    else
        files().remove(kept_);
    aside_ = false;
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
int32_t Transfer::removeSource() {
    int err = files().syncFolder(to_.hostFolder);
    if (err == EINVAL) err = 0;  // a file system that keeps no folder of its own to flush
    if (err == 0) err = files().remove(from_.host);
    // A source gone from its folder all the same (another program deleted it, or the answer of a
    // removal that worked was lost) leaves the copy as the only one: it stays. A card pulled out
    // takes the source's folder with it, and keeps the source.
    FileInfo left;
    if (err != 0 && context_.stillMounted(from_.drivePath.letter) && files().status(from_.hostFolder, left) == 0 &&
        files().status(from_.host, left) == ENOENT)
        err = 0;
    if (err != 0) {
        files().remove(to_.host);
        putBack();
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

int32_t FileOperation::transfer(Operation operation, const QString& from, const QString& to, ReplacedFile* keep) {
    if (operation == Operation::Delete) return OperationResult::Failed;
    return Transfer(services_, operation, keep).run(from, to);
}

int32_t FileOperation::restore(ReplacedFile& replaced) {
    if (!replaced.held()) return OperationResult::Done;
    if (const int err = services_.files.rename(replaced.kept, replaced.place, RenameMode::NoReplace)) {
        OperationContext context(services_, Operation::Move);
        return context.fail(err, replaced.shown);
    }
    replaced = {};
    return OperationResult::Done;
}

void FileOperation::drop(ReplacedFile& replaced) {
    if (replaced.held()) services_.files.remove(replaced.kept);
    replaced = {};
}

}  // namespace zelvorn
