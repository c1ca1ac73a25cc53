#pragma once
// Drive letters on a host without them: each letter stands for a host folder.

#include "platform/drive_path.h"
#include "platform/file_system.h"

#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <optional>
#include <vector>

namespace zelvorn {

struct Drive {
    QChar letter;    // lower case
    QString folder;  // absolute host folder
    QString label;   // shown after the letter in a drive list
    // The mounted volume's device number, so that a write can tell that the card is still the
    // one mounted there; 0 for a folder that is no volume of its own (c:, a plain folder).
    dev_t device = 0;
    // A table's entry that was a mount point when the table was read: any volume mounted there
    // again will do, while the bare folder left behind on the system disk is not ready.
    bool anyVolume = false;

    // "e: [CARD]": two characters, letter and colon, then the label.
    QString text() const;
};

class DriveTable {
public:
    DriveTable() = default;
    explicit DriveTable(std::vector<Drive> drives);

    // Every table reads its volumes' names and devices through files; the table keeps no file
    // system of its own, and the calls that ask the disk take the one their caller works through.

    // "c=/home/me;e=/media/me/CARD". Malformed entries are described in problems and skipped.
    static DriveTable fromEntries(const QString& entries, FileSystem& files, QStringList* problems);
    // The folders that removable and user volumes are mounted under: /media, /run/media, /mnt.
    static QStringList defaultMountRoots();
    // c: is the root folder; the volumes mounted below the mount roots take d:, e:, ... in order
    // of mount point.
    static DriveTable fromMounts(FileSystem& files, QStringList mountRoots = defaultMountRoots());
    // The same from a list of volume folders; with the table they replace, volumes keep
    // their letters and new ones take the lowest free letter. A letter in inUse whose volume went
    // waits for that volume: no new volume takes it, and the volume gets it back when it is
    // mounted at the same folder again.
    static DriveTable fromVolumes(FileSystem& files, QStringList roots, const DriveTable* previous,
                                  const QString& inUse = {});
    // ZELVORN_DRIVES when set, else the mounts; problems go to standard error.
    static DriveTable fromEnvironment(FileSystem& files);

    const std::vector<Drive>& drives() const { return drives_; }
    const Drive* find(QChar letter) const;
    // A drive is ready while its folder exists and can be read, and, where it was a volume of its
    // own, is one still: a card taken out leaves an empty folder on the system disk behind.
    bool isReady(QChar letter, FileSystem& files) const;
    // How a host folder's volume is asked: of the file system, or of what a run learnt of it already.
    using VolumeLookup = std::function<int(const QByteArray& hostFolder, VolumeInfo& info)>;
    // The volume that a folder lies on, or will once it is made: the nearest folder of its way up
    // from the drive's root that exists. 0, or the errno of the first question that failed otherwise.
    int volumeAt(const DrivePath& folder, const VolumeLookup& volumeOf, VolumeInfo& info) const;
    // A card: a folder that is a volume's mount point of its own (its device is known), or any FAT
    // volume. A folder on the system's own disk is none.
    bool isCard(const DrivePath& folder, const VolumeLookup& volumeOf) const;
    // Whether the table follows the mounts; a table given by ZELVORN_DRIVES stays as it is.
    bool followsMounts() const { return fromMounts_; }
    // Re-reads the mounts when the table follows them; inUse holds the letters the sides are on.
    void refresh(FileSystem& files, const QString& inUse = {});

    std::optional<QString> hostPath(const DrivePath& path) const;
    std::optional<QString> hostPath(const QString& drivePath) const;
    // The same into a buffer on the caller's stack, for the lists, which map three paths a pair:
    // false, and out untouched, where the path names no drive of the table.
    using HostChars = QVarLengthArray<QChar, 512>;
    bool hostPathInto(QStringView drivePath, HostChars& out) const;
    // The drive path of a host path: the drive whose folder holds it, the longest match.
    std::optional<DrivePath> drivePathOf(const QString& hostPath, FileSystem& files) const;

    // Where the process works, as a drive path: the drive lists start on its drive. Tests may set it.
    DrivePath workingLocation(FileSystem& files) const;
    void setWorkingDirectory(const QString& hostFolder) { workingDirectory_ = hostFolder; }

private:
    std::vector<Drive> drives_;
    // Volumes that went while a side was on them, with the letters that wait for them.
    std::vector<Drive> away_;
    bool fromMounts_ = false;
    QStringList mountRoots_ = defaultMountRoots();
    QString workingDirectory_;
};

}  // namespace zelvorn
