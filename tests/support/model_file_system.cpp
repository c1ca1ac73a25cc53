/*
 * An in-memory file system for tests. Paths on named volumes map to inodes, and each inode keeps
 * live data next to the data a power cut would leave. Every call goes through enter, which logs
 * the call, numbers it and applies planned or numbered faults before the call acts on names_,
 * inodes_ or open_. Each name change is recorded as a NameStep that lists the folders still
 * unflushed for it; flushFolder clears a folder from those lists. load sets the base that crash
 * replay starts from.
 */
#include "tests/support/model_file_system.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelvorn::testing {

namespace {

// Devices are numbered from here in volume order, so status reports volume v as device 100 + v,
// and trashDevice's device is volume 0.
constexpr dev_t First_Device = 100;

// One form for every path: no doubled or trailing separator.
QByteArray clean(QByteArray path) {
    while (path.contains("//")) path.replace("//", "/");
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

}  // namespace

// Each volume gets a root folder inode in list order before anything else is made.
ModelFileSystem::ModelFileSystem(std::vector<Volume> volumes) : volumes_(std::move(volumes)) {
    for (size_t v = 0; v < volumes_.size(); ++v) {
        volumes_[v].root = clean(volumes_[v].root);
        const int inode = nextInode_++;
        inodes_[inode].folder = true;
        inodes_[inode].volume = static_cast<int>(v);
        names_[volumes_[v].root] = inode;
    }
    // The roots alone form the first base for replay.
    loaded_ = names_;
}

void ModelFileSystem::load(const FileTree& tree) {
    // A parent sorts before its children.
    for (const QByteArray& folder : tree.folders) {
        int inode = 0;
        // Paths outside every volume are skipped, and folders that are already named, such as the
        // roots, are not made again.
        if (volumeOfPath(folder) >= 0 && !at(clean(folder))) makeName(clean(folder), true, inode);
    }
    for (const auto& [path, bytes] : tree.files) {
        int inode = 0;
        // A file whose name cannot be made, for example because its folder is missing, is left out
        // silently.
        if (volumeOfPath(path) < 0 || makeName(clean(path), false, inode) != 0) continue;
        // Loaded bytes start out durable, so no crash state can lose them.
        inodes_[inode].data = inodes_[inode].durableData = bytes;
    }
    // The loaded tree becomes the new replay base: earlier steps are dropped and the version moves
    // on.
    loaded_ = names_;
    steps_.clear();
    ++version_;
}

FileTree ModelFileSystem::tree() const {
    // Each file shows its live data, so this is the tree as it stands before any power cut.
    std::map<int, QByteArray> live;
    for (const auto& [id, inode] : inodes_) live[id] = inode.data;
    return treeOf(names_, live);
}

// data must hold an entry for every file inode in names; map::at throws otherwise.
FileTree ModelFileSystem::treeOf(const Names& names, const std::map<int, QByteArray>& data) const {
    FileTree tree;
    for (const auto& [path, id] : names) {
        if (inodes_.at(id).folder)
            tree.folders.insert(path);
        else
            tree.files[path] = data.at(id);
    }
    return tree;
}

// The call is recorded and logged even when it then fails. A planned fault matches the call's
// exact text, fires once and is checked before the numbered fault, so when both apply to one call,
// the numbered fault does not strike.
int ModelFileSystem::enter(Call call, bool changes) {
    if (hook_) hook_(call.text);
    // The number is taken before the call is recorded, so it counts the calls made before this
    // one.
    const int number = calls();
    if (changes) {
        changes_.append(QStringLiteral("%1: ").arg(number) + call.text);
        ++version_;
    }
    log_.append(call.text);
    records_.push_back(std::move(call));
    const Call& made = records_.back();
    const auto planned = faults_.find(made.text);
    if (planned != faults_.end()) {
        const int err = planned->second;
        faults_.erase(planned);
        return err;
    }
    if (number == numbered_.number) {
        struck_ = true;
        // Once fails only this call. ReadOnly and Gone instead change state that fails later calls
        // as well.
        if (numbered_.fault == Fault::Once) return numbered_.err;
        if (numbered_.fault == Fault::ReadOnly && !made.volumes.empty()) readOnly_.insert(made.volumes.front());
        if (numbered_.fault == Fault::Gone) {
            for (const int v : made.volumes)
                if (isFat(v)) gone_.insert(v);
            // Without a FAT volume among the call's volumes, and with no volume gone yet, the
            // call's first volume goes instead.
            if (gone_.empty() && !made.volumes.empty()) gone_.insert(made.volumes.front());
        }
    }
    for (const int v : made.volumes)
        if (gone_.count(v)) return made.onDescriptor ? EIO : ENOENT;
    // Only the first volume is checked. copyRange lists its target first, so a read-only source
    // does not stop it.
    if (made.writes && !made.volumes.empty() && readOnly_.count(made.volumes.front())) return EROFS;
    return 0;
}

ModelFileSystem::Call ModelFileSystem::onPath(Step kind, const QString& text, const QByteArray& path,
                                              bool writes) const {
    Call call{kind, text, {path}, {}, false, writes};
    // A path outside every volume gets no volume, so gone or read-only volumes never affect that
    // call.
    if (const int v = volumeOfPath(path); v >= 0) call.volumes.push_back(v);
    return call;
}

ModelFileSystem::Call ModelFileSystem::onFiles(Step kind, const QString& text, std::initializer_list<int> fds,
                                               bool writes) const {
    Call call{kind, text, {}, {}, true, writes};
    // Descriptors that are not open are skipped, and a volume is listed once, in the order its
    // descriptors are given.
    for (const int fd : fds) {
        const auto it = open_.find(fd);
        if (it == open_.end()) continue;
        call.paths.push_back(it->second.path);
        if (std::find(call.volumes.begin(), call.volumes.end(), it->second.volume) == call.volumes.end())
            call.volumes.push_back(it->second.volume);
    }
    return call;
}

// For example, with the root "/t/c", the path "/t/c/a.txt" is shown as "c/a.txt".
QString ModelFileSystem::shown(const QByteArray& path) const {
    // The volume's folder name and below: short enough to read in a failure.
    const int v = volumeOfPath(path);
    if (v < 0) return QString::fromUtf8(path);
    const QByteArray& root = volumes_[static_cast<size_t>(v)].root;
    return QString::fromUtf8(nameOf(root) + path.mid(root.size()));
}

int ModelFileSystem::volumeOfPath(const QByteArray& path) const {
    int best = -1;
    qsizetype bestSize = -1;
    for (size_t v = 0; v < volumes_.size(); ++v) {
        const QByteArray& root = volumes_[v].root;
        // The slash check stops the root "/t/c" from claiming "/t/ce". Among nested roots, the
        // longest match wins.
        const bool below = path == root || (path.startsWith(root) && path.at(root.size()) == '/');
        if (below && root.size() > bestSize) {
            best = static_cast<int>(v);
            bestSize = root.size();
        }
    }
    return best;
}

const ModelFileSystem::Inode* ModelFileSystem::at(const QByteArray& path) const {
    const auto it = names_.find(path);
    return it == names_.end() ? nullptr : &inodes_.at(it->second);
}

bool ModelFileSystem::isFolder(const Names& names, const QByteArray& path) const {
    const auto it = names.find(path);
    return it != names.end() && inodes_.at(it->second).folder;
}

// The checks run in a fixed order: a path outside every volume gives EACCES, then a taken name
// gives EEXIST, then a missing parent gives ENOENT, then a parent that is not a folder gives
// ENOTDIR. No step is recorded here; callers record it.
int ModelFileSystem::makeName(const QByteArray& path, bool folder, int& inode) {
    const int volume = volumeOfPath(path);
    if (volume < 0) return EACCES;
    if (names_.count(path)) return EEXIST;
    const QByteArray parent = folderOf(path);
    if (!names_.count(parent)) return ENOENT;
    if (!isFolder(names_, parent)) return ENOTDIR;
    inode = nextInode_++;
    inodes_[inode].folder = folder;
    inodes_[inode].volume = volume;
    // New folders get 0755 and new files 0600, until setMode changes them.
    inodes_[inode].mode = folder ? 0755 : 0600;
    names_[path] = inode;
    return 0;
}

void ModelFileSystem::record(NameStep step) {
    // The call that was just entered is the one that made this change. A rename notes both of its
    // names.
    const int call = calls() - 1;
    nameChanges_.push_back({call, step.to});
    if (step.kind == NameStep::Rename) nameChanges_.push_back({call, step.from});
    // Each folder is listed once, in sorted order. flushFolder later removes folders from this
    // list.
    std::sort(step.unflushed.begin(), step.unflushed.end());
    step.unflushed.erase(std::unique(step.unflushed.begin(), step.unflushed.end()), step.unflushed.end());
    // The call's log text labels this step in crash-state descriptions.
    step.call = log_.last();
    steps_.push_back(std::move(step));
}

ModelFileSystem::Open* ModelFileSystem::open(int fd, bool writing, int& err) {
    const auto it = open_.find(fd);
    // EBADF covers both a descriptor that is not open and a read-only descriptor used for writing.
    err = it == open_.end() || (writing && !it->second.writable) ? EBADF : 0;
    return err == 0 ? &it->second : nullptr;
}

int ModelFileSystem::status(const QByteArray& rawPath, FileInfo& info) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::Status, QStringLiteral("status ") + shown(path), path, false), false))
        return err;
    const auto it = names_.find(path);
    // A missing name gives ENOTDIR when its parent exists as a file, and ENOENT otherwise.
    if (it == names_.end()) return names_.count(folderOf(path)) && !isFolder(names_, folderOf(path)) ? ENOTDIR : ENOENT;
    const Inode& inode = inodes_.at(it->second);
    info.device = First_Device + static_cast<dev_t>(inode.volume);
    info.inode = static_cast<ino_t>(it->second);
    info.mode = (inode.folder ? S_IFDIR : S_IFREG) | inode.mode;
    // The size comes from the live data, not from what is durable.
    info.size = inode.data.size();
    info.modified = inode.modified;
    return 0;
}

int ModelFileSystem::listFolder(const QByteArray& rawPath, const FolderEntries& each) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::ListFolder, QStringLiteral("list ") + shown(path), path, false), false))
        return err;
    if (!names_.count(path)) return ENOENT;
    if (!isFolder(names_, path)) return ENOTDIR;
    // Every name is scanned, and only direct children are reported, in the sort order of their
    // paths.
    for (const auto& [name, id] : names_)
        if (name != path && folderOf(name) == path)
            each(nameOf(name).constData(), inodes_.at(id).folder ? EntryKind::Folder : EntryKind::File);
    return 0;
}

// Every folder of the model may be listed.
int ModelFileSystem::canList(const QByteArray& rawPath) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::CanList, QStringLiteral("may list ") + shown(path), path, false), false))
        return err;
    if (!names_.count(path)) return ENOENT;
    return isFolder(names_, path) ? 0 : ENOTDIR;
}

int ModelFileSystem::volumeOf(const QByteArray& rawPath, VolumeInfo& info) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::VolumeOf, QStringLiteral("volume of ") + shown(path), path, false), false))
        return err;
    const Inode* inode = at(path);
    if (!inode) return ENOENT;
    info.fat = isFat(inode->volume);
    // This is true only after a ReadOnly fault has struck that volume.
    info.readOnly = readOnly_.count(inode->volume) > 0;
    return 0;
}

int ModelFileSystem::freeSpace(const QByteArray& rawPath, int64_t& bytes) {
    const QByteArray path = clean(rawPath);
    if (const int err =
            enter(onPath(Step::FreeSpace, QStringLiteral("free space of ") + shown(path), path, false), false))
        return err;
    const Inode* inode = at(path);
    if (!inode) return ENOENT;
    // The free figure is the volume's fixed setting; writes never reduce it.
    bytes = volumes_[static_cast<size_t>(inode->volume)].free;
    return 0;
}

int ModelFileSystem::mountPoints(QList<QByteArray>& folders) {
    if (const int err = enter(Call{Step::MountPoints, QStringLiteral("mount points"), {}, {}, false, false}, false))
        return err;
    folders.clear();
    // Volume 0 is never listed, and a volume drops out once it is gone.
    for (size_t v = 1; v < volumes_.size(); ++v)
        if (!gone_.count(static_cast<int>(v))) folders.append(volumes_[v].root);
    return 0;
}

int ModelFileSystem::volumeName(const QByteArray& rawPath, QString& name) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::VolumeName, QStringLiteral("name of ") + shown(path), path, false), false))
        return err;
    name.clear();
    // The name is always empty; only the path's existence decides the result.
    return at(path) ? 0 : ENOENT;
}

int ModelFileSystem::resolve(const QByteArray& rawPath, QByteArray& resolved) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::Resolve, QStringLiteral("resolve ") + shown(path), path, false), false))
        return err;
    if (!at(path)) return ENOENT;
    // The model has no links to follow, so the cleaned path is its own resolution.
    resolved = path;
    return 0;
}

int ModelFileSystem::openForReading(const QByteArray& rawPath, int& fd) { return openToRead(rawPath, fd, false); }

int ModelFileSystem::openForReadingBack(const QByteArray& rawPath, int& fd) { return openToRead(rawPath, fd, true); }

int ModelFileSystem::openToRead(const QByteArray& rawPath, int& fd, bool fromDisk) {
    const QByteArray path = clean(rawPath);
    const Call call =
        fromDisk ? onPath(Step::OpenForReadingBack, QStringLiteral("open to read back ") + shown(path), path, false)
                 : onPath(Step::OpenForReading, QStringLiteral("open ") + shown(path), path, false);
    if (const int err = enter(call, false)) return err;
    const auto it = names_.find(path);
    if (it == names_.end()) return ENOENT;
    if (inodes_.at(it->second).folder) return EISDIR;
    fd = nextFd_++;
    // A read-back descriptor reads durableData: only what has been flushed to disk.
    open_[fd] = Open{it->second, false, 0, path, inodes_.at(it->second).volume, fromDisk};
    return 0;
}

int ModelFileSystem::createNew(const QByteArray& rawPath, int& fd) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::CreateNew, QStringLiteral("create ") + shown(path), path, true), true))
        return err;
    int inode = 0;
    // Like an exclusive create, an existing name gives EEXIST.
    if (const int err = makeName(path, false, inode)) return err;
    // The new name stays pending in its parent folder until that folder is flushed.
    record({NameStep::Make, {}, path, inode, {folderOf(path)}, {}});
    fd = nextFd_++;
    open_[fd] = Open{inode, true, 0, path, inodes_.at(inode).volume};
    return 0;
}

// This copies up to most bytes from the source's offset to the target's offset and advances both
// offsets. For example, a 10-byte source at offset 8 with most = 5 copies 2 bytes; at the end of
// the source it copies 0.
int ModelFileSystem::copyRange(int from, int to, size_t most, size_t& copied) {
    copied = 0;
    if (const int err = enter(
            onFiles(Step::CopyRange, QStringLiteral("copy range %1 to %2").arg(from).arg(to), {to, from}, true), true))
        return err;
    int err = 0;
    Open* in = open(from, false, err);
    Open* out = err == 0 ? open(to, true, err) : nullptr;
    if (err != 0) return err;
    Inode& source = inodes_.at(in->inode);
    Inode& target = inodes_.at(out->inode);
    // Volumes are compared through the inodes, so a cross-volume copy fails after both descriptors
    // have been checked.
    if (source.volume != target.volume) return EXDEV;
    const QByteArray bytes = source.data.mid(in->offset, static_cast<qsizetype>(most));
    target.data.replace(out->offset, bytes.size(), bytes);
    in->offset += bytes.size();
    out->offset += bytes.size();
    copied = static_cast<size_t>(bytes.size());
    return 0;
}

int ModelFileSystem::read(int fd, char* buffer, size_t most, size_t& got) {
    got = 0;
    if (const int err = enter(onFiles(Step::Read, QStringLiteral("read %1").arg(fd), {fd}, false), false)) return err;
    int err = 0;
    Open* in = open(fd, false, err);
    if (err != 0) return err;
    const Inode& inode = inodes_.at(in->inode);
    // Reading at or past the end returns got = 0 without an error.
    const QByteArray bytes =
        (in->fromDisk ? inode.durableData : inode.data).mid(in->offset, static_cast<qsizetype>(most));
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
    in->offset += bytes.size();
    got = static_cast<size_t>(bytes.size());
    return 0;
}

int ModelFileSystem::readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) {
    got = 0;
    const QString text = QStringLiteral("read %1 at %2").arg(fd).arg(offset);
    if (const int err = enter(onFiles(Step::ReadAt, text, {fd}, false), false)) return err;
    int err = 0;
    Open* in = open(fd, false, err);
    if (err != 0) return err;
    const Inode& inode = inodes_.at(in->inode);
    // Unlike read, this leaves the descriptor's offset where it was.
    const QByteArray bytes = (in->fromDisk ? inode.durableData : inode.data).mid(offset, static_cast<qsizetype>(most));
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
    got = static_cast<size_t>(bytes.size());
    return 0;
}

int ModelFileSystem::write(int fd, const char* data, size_t size) {
    if (const int err = enter(onFiles(Step::Write, QStringLiteral("write %1").arg(fd), {fd}, true), true)) return err;
    int err = 0;
    Open* out = open(fd, true, err);
    if (err != 0) return err;
    // Only the live data changes; the bytes become durable only after sync.
    inodes_.at(out->inode)
        .data.replace(out->offset, static_cast<qsizetype>(size), QByteArray(data, static_cast<qsizetype>(size)));
    out->offset += static_cast<int64_t>(size);
    return 0;
}

int ModelFileSystem::sync(int fd) {
    if (const int err = enter(onFiles(Step::Sync, QStringLiteral("flush %1").arg(fd), {fd}, true), true)) return err;
    int err = 0;
    Open* file = open(fd, false, err);
    if (err != 0) return err;
    Inode& inode = inodes_.at(file->inode);
    // This makes the data durable but not the file's name: a new file's Make step stays pending
    // until its folder is flushed.
    inode.durableData = inode.data;
    return 0;
}

int ModelFileSystem::writeBack(int fd, int64_t, int64_t, bool wait) {
    // Neither the size nor the file's other metadata: nothing becomes durable.
    const QString text = QString::fromLatin1(wait ? "write back and wait %1" : "write back %1").arg(fd);
    if (const int err = enter(onFiles(Step::WriteBack, text, {fd}, false), false)) return err;
    int err = 0;
    open(fd, false, err);
    return err;
}

int ModelFileSystem::setModifiedTime(int fd, const timespec& modified) {
    // This call can still fail on a read-only volume, but changes is false, so it is not added to
    // changes_ and the version does not move.
    if (const int err = enter(onFiles(Step::SetModifiedTime, QStringLiteral("set time %1").arg(fd), {fd}, true), false))
        return err;
    int err = 0;
    if (Open* file = open(fd, false, err)) inodes_.at(file->inode).modified = modified;
    return err;
}

int ModelFileSystem::setMode(int fd, mode_t mode) {
    if (const int err = enter(onFiles(Step::SetMode, QStringLiteral("set mode %1").arg(fd), {fd}, true), false))
        return err;
    int err = 0;
    // Only the permission and special bits are kept.
    if (Open* file = open(fd, false, err)) inodes_.at(file->inode).mode = mode & 07777;
    return err;
}

int ModelFileSystem::close(int fd) {
    // A close that fails has still released the descriptor.
    const int failed = enter(onFiles(Step::Close, QStringLiteral("close %1").arg(fd), {fd}, false), false);
    const auto it = open_.find(fd);
    if (it == open_.end()) return EBADF;
    Inode& inode = inodes_.at(it->second.inode);
    // A lock held by this descriptor is released along with it.
    if (inode.lockedBy == fd) inode.lockedBy = -1;
    open_.erase(it);
    return failed;
}

int ModelFileSystem::lock(int fd) {
    if (const int err = enter(onFiles(Step::Lock, QStringLiteral("lock %1").arg(fd), {fd}, false), false)) return err;
    int err = 0;
    Open* file = open(fd, false, err);
    if (err != 0) return err;
    // As flock: another open of the same file holds it, even in this process.
    Inode& inode = inodes_.at(file->inode);
    if (inode.lockedBy >= 0 && inode.lockedBy != fd) return EWOULDBLOCK;
    inode.lockedBy = fd;
    return 0;
}

int ModelFileSystem::rename(const QByteArray& rawFrom, const QByteArray& rawTo, RenameMode mode) {
    const QByteArray from = clean(rawFrom), to = clean(rawTo);
    const QString call = QString::fromLatin1(mode == RenameMode::NoReplace ? "rename %1 to %2" : "rename %1 over %2")
                             .arg(shown(from), shown(to));
    Call made = onPath(Step::Rename, call, to, true);
    made.paths.push_back(from);
    // When the source is on a different volume, it is added too, so a fault on either volume
    // reaches the call. That case then fails with EXDEV.
    if (const int v = volumeOfPath(from); v >= 0 && !made.volumes.empty() && v != made.volumes.front())
        made.volumes.push_back(v);
    if (const int err = enter(std::move(made), true)) return err;
    const auto source = names_.find(from);
    if (source == names_.end()) return ENOENT;
    const int inode = source->second;
    // No run renames a folder; the model does not move a folder's contents.
    if (inodes_.at(inode).folder) return EISDIR;
    if (!names_.count(folderOf(to))) return ENOENT;
    if (!isFolder(names_, folderOf(to))) return ENOTDIR;
    if (volumeOfPath(to) != inodes_.at(inode).volume) return EXDEV;
    const auto target = names_.find(to);
    if (target != names_.end()) {
        // When both names point to one inode, the call succeeds without recording a step.
        if (target->second == inode) return 0;  // two names of one file: nothing happens
        if (mode == RenameMode::NoReplace) return EEXIST;
        if (inodes_.at(target->second).folder) return EISDIR;
    }
    // A replaced target's inode loses this name, but the inode itself is kept.
    names_[to] = inode;
    names_.erase(from);
    // The step stays pending in both the source and the target folder until each is flushed.
    record({NameStep::Rename, from, to, inode, {folderOf(from), folderOf(to)}, {}});
    return 0;
}

int ModelFileSystem::link(const QByteArray& rawFrom, const QByteArray& rawTo) {
    const QByteArray from = clean(rawFrom), to = clean(rawTo);
    Call made = onPath(Step::Link, QStringLiteral("link %1 to %2").arg(shown(from), shown(to)), to, true);
    made.paths.push_back(from);
    if (const int err = enter(std::move(made), true)) return err;
    const auto source = names_.find(from);
    if (source == names_.end()) return ENOENT;
    const int inode = source->second;
    if (inodes_.at(inode).folder) return EPERM;
    if (names_.count(to)) return EEXIST;
    if (!names_.count(folderOf(to))) return ENOENT;
    if (volumeOfPath(to) != inodes_.at(inode).volume) return EXDEV;
    // A FAT volume refuses links with EPERM.
    if (volumes_[static_cast<size_t>(inodes_.at(inode).volume)].fat) return EPERM;
    names_[to] = inode;
    // Only the new name's folder must be flushed for this step.
    record({NameStep::Link, from, to, inode, {folderOf(to)}, {}});
    return 0;
}

int ModelFileSystem::remove(const QByteArray& rawPath) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::Remove, QStringLiteral("remove ") + shown(path), path, true), true))
        return err;
    // remove and moveToTrash share unlink and differ only in the call they log.
    return unlink(path);
}

int ModelFileSystem::unlink(const QByteArray& path) {
    const auto it = names_.find(path);
    if (it == names_.end()) return ENOENT;
    if (inodes_.at(it->second).folder) return EISDIR;
    const int inode = it->second;
    // The inode stays in inodes_, so descriptors that are already open can still use it.
    names_.erase(it);
    record({NameStep::Remove, {}, path, inode, {folderOf(path)}, {}});
    return 0;
}

int ModelFileSystem::makeFolder(const QByteArray& rawPath) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::MakeFolder, QStringLiteral("make folder ") + shown(path), path, true), true))
        return err;
    int inode = 0;
    if (const int err = makeName(path, true, inode)) return err;
    record({NameStep::Make, {}, path, inode, {folderOf(path)}, {}});
    return 0;
}

int ModelFileSystem::syncFolder(const QByteArray& rawPath) {
    const QByteArray path = clean(rawPath);
    // The number is taken before flushFolder enters the call, so each record carries the number of
    // its own flush call and its result, even when the flush fails.
    const int call = calls();
    const int err = flushFolder(path);
    folderFlushes_.push_back({call, path, err});
    return err;
}

int ModelFileSystem::flushFolder(const QByteArray& path) {
    if (const int err =
            enter(onPath(Step::SyncFolder, QStringLiteral("flush folder ") + shown(path), path, true), true))
        return err;
    if (!names_.count(path)) return ENOENT;
    if (!isFolder(names_, path)) return ENOTDIR;
    // The folder is cleared from every recorded step, including steps made long before this flush.
    for (NameStep& step : steps_) std::erase(step.unflushed, path);
    return 0;
}

int ModelFileSystem::moveToTrash(const QByteArray& rawPath) {
    const QByteArray path = clean(rawPath);
    if (const int err = enter(onPath(Step::MoveToTrash, QStringLiteral("trash ") + shown(path), path, true), true))
        return err;
    // The file leaves its folder; what the trash keeps of it is the trash's own business.
    return unlink(path);
}

int ModelFileSystem::trashDevice(dev_t& device) {
    // The user's trash is on the first volume.
    if (const int err = enter(Call{Step::TrashDevice, QStringLiteral("trash device"), {}, {0}, false, false}, false))
        return err;
    device = First_Device;
    return 0;
}

}  // namespace zelvorn::testing
