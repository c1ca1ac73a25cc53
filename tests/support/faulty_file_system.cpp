/*
 * Wraps PosixFileSystem so that each call first passes through fault(). It runs the every-call
 * hook and any one-shot action for the step and path, counts the call, and returns a planned error
 * in place of the real call. Data calls also go through dataAllowance, which caps the bytes so the
 * planned data failure strikes at its byte count. Open descriptors are mapped to their paths so
 * that read and readAt can match faults by path, and reads back can have bytes inverted.
 * Successful changes are noted in the journal, and the destructor reports every plan that is left
 * over.
 */
#include "tests/support/faulty_file_system.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

namespace zelvorn::testing {

// Plans, actions and broken listings are erased when they strike, so any still here never came; a
// corruption stays listed and is only marked struck.
FaultyFileSystem::~FaultyFileSystem() {
    for (const auto& [step, planned] : planned_)
        ADD_FAILURE() << "a fault planned for step " << static_cast<int>(step) << " on \"" << planned.part.toStdString()
                      << "\" never struck";
    for (const Action& action : actions_)
        ADD_FAILURE() << "an action before step " << static_cast<int>(action.step) << " on \""
                      << action.part.toStdString() << "\" never ran";
    for (const BrokenListing& b : brokenListings_)
        ADD_FAILURE() << "the listing of \"" << b.part.toStdString() << "\" was never broken";
    // The data fault resets dataFailsAfter_ when it strikes.
    if (dataFailsAfter_) ADD_FAILURE() << "the data fault after " << *dataFailsAfter_ << " bytes never struck";
    for (const Corruption& c : corrupted_)
        if (!c.struck) ADD_FAILURE() << "byte " << c.at << " of \"" << c.part.toStdString() << "\" was never read back";
}

void FaultyFileSystem::corruptReadsBack(const QByteArray& part, int64_t at) {
    const std::lock_guard lock(mutex_);
    corrupted_.push_back({part, at});
}

// Each planner appends under the lock, since the data thread reads these lists during its calls.
void FaultyFileSystem::failStep(Step step, int err, int skip) {
    const std::lock_guard lock(mutex_);
    planned_.push_back({step, {err, skip, {}}});
}

void FaultyFileSystem::failStepOn(Step step, int err, const QByteArray& part, int skip) {
    const std::lock_guard lock(mutex_);
    planned_.push_back({step, {err, skip, part}});
}

void FaultyFileSystem::breakListing(const QByteArray& part, int entries, int err, int skip) {
    const std::lock_guard lock(mutex_);
    brokenListings_.push_back({part, entries, err, skip});
}

void FaultyFileSystem::beforeStepOn(Step step, const QByteArray& part, std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    actions_.push_back({step, part, std::move(action)});
}

void FaultyFileSystem::failDataAfter(int64_t bytes, int err) {
    const std::lock_guard lock(mutex_);
    // A second call replaces the first. moved_ is not reset, so the count runs from the start:
    // with 100 bytes already moved, failDataAfter(50) fails the next data call at once.
    dataFailsAfter_ = bytes;
    dataErr_ = err;
}

void FaultyFileSystem::slowData(std::chrono::milliseconds perCall) {
    const std::lock_guard lock(mutex_);
    slow_ = perCall;
}

void FaultyFileSystem::pretendDevice(const QByteArray& prefix, dev_t device) {
    const std::lock_guard lock(mutex_);
    // status applies every matching prefix in key order, so the longest one wins: for "/a/b/c",
    // both "/a" and "/a/b" match, and "/a/b" sorts later.
    devices_[prefix] = device;
}

void FaultyFileSystem::pretendTrashDevice(dev_t device) {
    const std::lock_guard lock(mutex_);
    trashDevice_ = device;
}

void FaultyFileSystem::pretendFat(const QByteArray& prefix) {
    const std::lock_guard lock(mutex_);
    fat_.push_back(prefix);
}

void FaultyFileSystem::pretendReadOnly(const QByteArray& prefix) {
    const std::lock_guard lock(mutex_);
    readOnly_.push_back(prefix);
}

void FaultyFileSystem::trashKeepsFiles() {
    const std::lock_guard lock(mutex_);
    trashKeepsFiles_ = true;
}

void FaultyFileSystem::note(const QByteArray& entry) {
    const std::lock_guard lock(mutex_);
    journal_.append(entry);
}

// Each entry is a copy, so the stored journal keeps full paths. With root "/t", "rename /t/a ->
// /t/b" reads "rename /a -> /b".
QStringList FaultyFileSystem::journal(const QByteArray& root) const {
    const std::lock_guard lock(mutex_);
    QStringList lines;
    for (QByteArray entry : journal_) lines.append(QString::fromUtf8(entry.replace(root, "")));
    return lines;
}

int FaultyFileSystem::calls(Step step) const {
    const std::lock_guard lock(mutex_);
    const auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
}

void FaultyFileSystem::onEveryCall(std::function<void(Step)> action) {
    const std::lock_guard lock(mutex_);
    everyCall_ = std::move(action);
}

int FaultyFileSystem::fault(Step step, const QByteArray& path) {
    // The hook and the action are taken out under the lock and run outside it, so they may call
    // back into this object without deadlocking on the non-recursive mutex.
    std::function<void(Step)> every;
    std::function<void()> action;
    {
        const std::lock_guard lock(mutex_);
        every = everyCall_;
        const auto it = std::find_if(actions_.begin(), actions_.end(),
                                     [&](const Action& a) { return a.step == step && path.contains(a.part); });
        if (it != actions_.end()) {
            // The action is erased before it runs, so it runs only once even if it calls the same
            // step.
            action = std::move(it->action);
            actions_.erase(it);
        }
    }
    if (every) every(step);
    if (action) action();
    const std::lock_guard lock(mutex_);
    // Counted after the hooks but before the plans, so a call that fails still counts.
    ++calls_[step];
    // The first matching plan is the only one consulted. With failStep(Rename, EIO, 1), the first
    // rename passes and brings skip to 0, and the second rename fails.
    const auto it = std::find_if(planned_.begin(), planned_.end(),
                                 [&](const auto& p) { return p.first == step && path.contains(p.second.part); });
    if (it == planned_.end()) return 0;
    if (it->second.skip > 0) {
        --it->second.skip;
        return 0;
    }
    const int err = it->second.err;
    planned_.erase(it);
    return err;
}

size_t FaultyFileSystem::dataAllowance(size_t most, int& err) {
    std::chrono::milliseconds slow{0};
    size_t allowed = most;
    {
        const std::lock_guard lock(mutex_);
        slow = slow_;
        // With failDataAfter(1000), 900 bytes moved and most at 4096, allowed is 100. The next
        // call finds nothing left, fails, and clears the fault, so later calls run freely.
        if (dataFailsAfter_) {
            const int64_t left = *dataFailsAfter_ - moved_;
            if (left <= 0) {
                err = dataErr_;
                dataFailsAfter_.reset();
                return 0;
            }
            allowed = std::min<size_t>(most, static_cast<size_t>(left));
        }
    }
    // The sleep happens outside the lock, so other threads' calls are not held up by it.
    if (slow.count() > 0) std::this_thread::sleep_for(slow);
    return allowed;
}

void FaultyFileSystem::moved(size_t bytes) {
    const std::lock_guard lock(mutex_);
    moved_ += static_cast<int64_t>(bytes);
}

int FaultyFileSystem::status(const QByteArray& path, FileInfo& info) {
    if (const int err = fault(Step::Status, path)) return err;
    const int err = real_.status(path, info);
    const std::lock_guard lock(mutex_);
    // The device is overridden even when the real status failed.
    for (const auto& [prefix, device] : devices_)
        if (path.startsWith(prefix)) info.device = device;
    return err;
}

int FaultyFileSystem::listFolder(const QByteArray& path, const FolderEntries& each) {
    if (const int err = fault(Step::ListFolder, path)) return err;
    std::optional<BrokenListing> broken;
    {
        const std::lock_guard lock(mutex_);
        const auto it = std::find_if(brokenListings_.begin(), brokenListings_.end(),
                                     [&](const BrokenListing& b) { return path.contains(b.part); });
        // Only the first listing that matches part is considered; its skip is used up before it
        // breaks.
        if (it != brokenListings_.end() && it->skip > 0) {
            --it->skip;
        } else if (it != brokenListings_.end()) {
            broken = *it;
            brokenListings_.erase(it);
        }
    }
    if (!broken) return real_.listFolder(path, each);
    int given = 0;
    // The real listing still runs to its end; entries past the limit are swallowed. With entries 3
    // in a folder of 5, three are given, then broken->err is returned.
    const int err = real_.listFolder(path, [&](const char* name, EntryKind kind) {
        if (given++ < broken->entries) each(name, kind);
    });
    if (err == 0 && given < broken->entries)
        ADD_FAILURE() << "the folder \"" << path.toStdString() << "\" holds fewer than " << broken->entries
                      << " entries";
    // An error from the real listing wins over the planned one.
    return err != 0 ? err : broken->err;
}

int FaultyFileSystem::canList(const QByteArray& path) {
    if (const int err = fault(Step::CanList, path)) return err;
    return real_.canList(path);
}

int FaultyFileSystem::volumeOf(const QByteArray& path, VolumeInfo& info) {
    if (const int err = fault(Step::VolumeOf, path)) return err;
    const int err = real_.volumeOf(path, info);
    const std::lock_guard lock(mutex_);
    for (const QByteArray& prefix : fat_)
        if (path.startsWith(prefix)) info.fat = true;
    for (const QByteArray& prefix : readOnly_)
        if (path.startsWith(prefix)) info.readOnly = true;
    return err;
}

int FaultyFileSystem::freeSpace(const QByteArray& path, int64_t& bytes) {
    if (const int err = fault(Step::FreeSpace, path)) return err;
    return real_.freeSpace(path, bytes);
}

int FaultyFileSystem::mountPoints(QList<QByteArray>& folders) {
    if (const int err = fault(Step::MountPoints)) return err;
    return real_.mountPoints(folders);
}

int FaultyFileSystem::volumeName(const QByteArray& folder, QString& name) {
    if (const int err = fault(Step::VolumeName, folder)) return err;
    return real_.volumeName(folder, name);
}

int FaultyFileSystem::resolve(const QByteArray& path, QByteArray& resolved) {
    if (const int err = fault(Step::Resolve, path)) return err;
    return real_.resolve(path, resolved);
}

int FaultyFileSystem::openForReading(const QByteArray& path, int& fd) {
    if (const int err = fault(Step::OpenForReading, path)) return err;
    const int err = real_.openForReading(path, fd);
    const std::lock_guard lock(mutex_);
    // Remembered so that later calls on fd can be matched by the path it was opened by.
    if (err == 0) opened_[fd] = path;
    return err;
}

int FaultyFileSystem::openForReadingBack(const QByteArray& path, int& fd) {
    if (const int err = fault(Step::OpenForReadingBack, path)) return err;
    const int err = real_.openForReadingBack(path, fd);
    const std::lock_guard lock(mutex_);
    if (err == 0) {
        opened_[fd] = path;
        // A read back counts its position from 0, the start of the file.
        readingBack_[fd] = 0;
    }
    return err;
}

int FaultyFileSystem::createNew(const QByteArray& path, int& fd) {
    if (const int err = fault(Step::CreateNew, path)) return err;
    const int err = real_.createNew(path, fd);
    const std::lock_guard lock(mutex_);
    if (err == 0) opened_[fd] = path;
    return err;
}

int FaultyFileSystem::copyRange(int from, int to, size_t most, size_t& copied) {
    copied = 0;
    // Matched with no path, since only descriptors are known here.
    if (const int err = fault(Step::CopyRange)) return err;
    int err = 0;
    const size_t allowed = dataAllowance(most, err);
    if (err != 0) return err;
    err = real_.copyRange(from, to, allowed, copied);
    // Only the bytes actually copied count toward the data fault.
    moved(copied);
    return err;
}

int FaultyFileSystem::read(int fd, char* buffer, size_t most, size_t& got) {
    got = 0;
    QByteArray path;
    std::optional<int64_t> back;  // where a read back starts
    {
        const std::lock_guard lock(mutex_);
        path = opened_.count(fd) ? opened_.at(fd) : QByteArray();
        if (const auto it = readingBack_.find(fd); it != readingBack_.end()) back = it->second;
    }
    if (const int err = fault(Step::Read, path)) return err;
    int err = 0;
    // Reads back are not capped or slowed by the data plans; only they can be corrupted.
    const size_t allowed = back ? most : dataAllowance(most, err);
    if (err != 0) return err;
    err = real_.read(fd, buffer, allowed, got);
    if (err != 0 || !back) return err;
    // A worn card gives back other bytes than it was given.
    const std::lock_guard lock(mutex_);
    // With a corruption at 5000 and reads of 4096 bytes, the first read covers 0 to 4095 and
    // misses it. The second starts at 4096 and covers 5000, so buffer[904] is inverted.
    readingBack_[fd] = *back + static_cast<int64_t>(got);
    for (Corruption& c : corrupted_)
        if (path.contains(c.part) && c.at >= *back && c.at < *back + static_cast<int64_t>(got)) {
            char& byte = buffer[c.at - *back];
            byte = static_cast<char>(~byte);
            c.struck = true;
        }
    return 0;
}

int FaultyFileSystem::readAt(int fd, int64_t offset, char* buffer, size_t most, size_t& got) {
    got = 0;
    QByteArray path;
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = opened_.find(fd); it != opened_.end()) path = it->second;
    }
    if (const int err = fault(Step::ReadAt, path)) return err;
    return real_.readAt(fd, offset, buffer, most, got);
}

int FaultyFileSystem::write(int fd, const char* data, size_t size) {
    if (const int err = fault(Step::Write)) return err;
    // A write is counted when it is done; the reads before it were allowed as much.
    const int err = real_.write(fd, data, size);
    // A failed write moves nothing toward the data fault.
    if (err == 0) moved(size);
    return err;
}

int FaultyFileSystem::sync(int fd) {
    if (const int err = fault(Step::Sync)) return err;
    const int err = real_.sync(fd);
    if (err == 0) {
        QByteArray path;
        {
            const std::lock_guard lock(mutex_);
            // The journal names the file by the path it was opened with.
            path = opened_[fd];
        }
        note("sync " + path);
    }
    return err;
}

int FaultyFileSystem::writeBack(int fd, int64_t offset, int64_t length, bool wait) {
    if (const int err = fault(Step::WriteBack)) return err;
    return real_.writeBack(fd, offset, length, wait);
}

int FaultyFileSystem::setModifiedTime(int fd, const timespec& modified) {
    if (const int err = fault(Step::SetModifiedTime)) return err;
    return real_.setModifiedTime(fd, modified);
}

int FaultyFileSystem::setMode(int fd, mode_t mode) {
    if (const int err = fault(Step::SetMode)) return err;
    return real_.setMode(fd, mode);
}

int FaultyFileSystem::close(int fd) {
    // A close that reports a failure has still released the descriptor.
    const int err = fault(Step::Close);
    {
        const std::lock_guard lock(mutex_);
        opened_.erase(fd);
        readingBack_.erase(fd);
    }
    const int closed = real_.close(fd);
    return err != 0 ? err : closed;
}

int FaultyFileSystem::lock(int fd) {
    if (const int err = fault(Step::Lock)) return err;
    return real_.lock(fd);
}

int FaultyFileSystem::link(const QByteArray& from, const QByteArray& to) {
    // Faults on link and rename are matched on the source path only.
    if (const int err = fault(Step::Link, from)) return err;
    const int err = real_.link(from, to);
    if (err == 0) note("link " + from + " -> " + to);
    return err;
}

int FaultyFileSystem::rename(const QByteArray& from, const QByteArray& to, RenameMode mode) {
    if (const int err = fault(Step::Rename, from)) return err;
    // Only a rename that succeeds goes in the journal.
    const int err = real_.rename(from, to, mode);
    if (err == 0) note("rename " + from + " -> " + to);
    return err;
}

int FaultyFileSystem::remove(const QByteArray& path) {
    if (const int err = fault(Step::Remove, path)) return err;
    const int err = real_.remove(path);
    if (err == 0) note("remove " + path);
    return err;
}

int FaultyFileSystem::makeFolder(const QByteArray& path) {
    if (const int err = fault(Step::MakeFolder, path)) return err;
    const int err = real_.makeFolder(path);
    if (err == 0) note("makeFolder " + path);
    return err;
}

int FaultyFileSystem::syncFolder(const QByteArray& path) {
    if (const int err = fault(Step::SyncFolder, path)) return err;
    const int err = real_.syncFolder(path);
    if (err == 0) note("syncFolder " + path);
    return err;
}

int FaultyFileSystem::moveToTrash(const QByteArray& path) {
    if (const int err = fault(Step::MoveToTrash, path)) return err;
    {
        const std::lock_guard lock(mutex_);
        // The fault is still consulted first; after it, the file is neither moved nor noted in the
        // journal.
        if (trashKeepsFiles_) return 0;
    }
    const int err = real_.moveToTrash(path);
    if (err == 0) note("moveToTrash " + path);
    return err;
}

int FaultyFileSystem::trashDevice(dev_t& device) {
    if (const int err = fault(Step::TrashDevice)) return err;
    {
        const std::lock_guard lock(mutex_);
        // A pretended trash device answers without asking the real file system.
        if (trashDevice_) {
            device = *trashDevice_;
            return 0;
        }
    }
    return real_.trashDevice(device);
}

}  // namespace zelvorn::testing
