#include "platform/proc_mount_watch.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>

namespace zelvorn {

ProcMountWatch::ProcMountWatch(const QString& table, QObject* parent) : MountWatch(parent) {
    fd_ = ::open(QFile::encodeName(table).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    contents_ = readTable();
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ProcMountWatch::tableTouched);
}

ProcMountWatch::~ProcMountWatch() {
    delete notifier_;  // before its file is closed
    if (fd_ >= 0) ::close(fd_);
}

// The kernel marks the file for every change of the mount tree, a remount that leaves the options
// as they were too; only a different table is a change.
void ProcMountWatch::tableTouched() {
    QByteArray contents = readTable();
    if (contents == contents_) return;
    contents_ = std::move(contents);
    emit changed();
}

// The whole table from its start: the file is generated anew on each read from offset 0.
QByteArray ProcMountWatch::readTable() const {
    QByteArray contents;
    if (::lseek(fd_, 0, SEEK_SET) != 0) return contents;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            contents.append(buffer, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    return contents;
}

}  // namespace zelvorn
