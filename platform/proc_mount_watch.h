#pragma once
// The kernel's mount table. An open /proc/self/mounts gets a priority event (POLLPRI and POLLERR)
// whenever a mount comes or goes, so the event loop waits on its file: no timer, no polling.

#include "platform/mount_watch.h"

#include <QByteArray>
#include <QString>

class QSocketNotifier;

namespace zelvorn {

class ProcMountWatch final : public MountWatch {
    Q_OBJECT
public:
    explicit ProcMountWatch(const QString& table = QStringLiteral("/proc/self/mounts"), QObject* parent = nullptr);
    ~ProcMountWatch() override;
    ProcMountWatch(const ProcMountWatch&) = delete;
    ProcMountWatch& operator=(const ProcMountWatch&) = delete;

    // False when the table could not be opened: then no change is ever told.
    bool watching() const { return notifier_ != nullptr; }

private:
    void tableTouched();
    QByteArray readTable() const;

    int fd_ = -1;
    QByteArray contents_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zelvorn
