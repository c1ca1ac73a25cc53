#include "app/mounts.h"

#include <utility>

namespace zelvorn {

void Mounts::followMounts(MountWatch& mounts) {
    // The first drive list is the connection's context, so the connection ends with the window.
    QObject::connect(&mounts, &MountWatch::changed, &Drive_Lb.side0, [this] { mountsChanged(); });
}

void Mounts::mountsChanged() {
    // A run's work reads the drive table from its own thread, and a refresh replaces the table.
    if (actions.running()) {
        mountsChanged_ = true;
        return;
    }
    services.drives.refresh(services.files, drivesInUse());
    for (int side : {0, 1}) Drive_Lb[side].drivesChanged();
}

// What changed meanwhile reaches the lists once the command's handler has returned.
Mounts::RunGoing::~RunGoing() {
    form_.actions.runEnds();
    if (std::exchange(form_.mountsChanged_, false))
        QMetaObject::invokeMethod(
            &form_.Drive_Lb.side0, [&form = form_] { form.mountsChanged(); }, Qt::QueuedConnection);
}

QString Mounts::drivesInUse() const { return QString(Drive_Lb[0].letter()) + Drive_Lb[1].letter(); }

}  // namespace zelvorn
