// Cards come and go while the window is open: the drive lists follow the mount table by
// themselves. Only what the lists offer changes: no side moves and no handler runs, so a side on a
// card that went keeps it and hears that the drive is not ready once it is used.

#include "app/tool_win.h"

namespace zelvorn {

void Tool_Win::followMounts(MountWatch& mounts) {
    // The first drive list is the connection's context, so the connection ends with the window.
    QObject::connect(&mounts, &MountWatch::changed, &Drive_Lb.side0, [this] {
        services.drives.refresh(drivesInUse());
        for (int side : {0, 1}) Drive_Lb[side].drivesChanged();
    });
}

QString Tool_Win::drivesInUse() const { return QString(Drive_Lb[0].letter()) + Drive_Lb[1].letter(); }

}  // namespace zelvorn
