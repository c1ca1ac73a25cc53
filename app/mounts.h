#pragma once
// Cards come and go while the window is open: the drive lists follow the mount table by
// themselves. Only what the lists offer changes: no side moves and no handler runs, so a side on a
// card that went keeps it and hears that the drive is not ready once it is used. A run holds the
// changes back until its end.

#include "app/sizes_and_free_space.h"
#include "platform/mount_watch.h"

#include <QString>

namespace zelvorn {

class Mounts : public SizesAndFreeSpace {
public:
    // The drive lists show the drives that the watch reports, as cards are mounted and unmounted.
    void followMounts(MountWatch& mounts);

protected:
    using SizesAndFreeSpace::SizesAndFreeSpace;

    // The letters of both sides' drives, which a re-read of the drives keeps for their volumes.
    QString drivesInUse() const;

    // A copy, move or delete run goes on from here to the end of the scope: mount changes wait for
    // its end, as its work reads the drive table.
    class RunGoing {
    public:
        explicit RunGoing(Mounts& form) : form_(form) { form_.actions.runBegins(); }
        ~RunGoing();
        RunGoing(const RunGoing&) = delete;
        RunGoing& operator=(const RunGoing&) = delete;

    private:
        Mounts& form_;
    };

private:
    bool mountsChanged_ = false;  // while a run went on
    void mountsChanged();
};

}  // namespace zelvorn
