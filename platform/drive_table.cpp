/*
 * Maps the program's drive letters to host folders and translates paths both ways. A table is
 * built either from ZELVORN_DRIVES entries (fromEntries) or from the volumes mounted below the
 * mount roots (fromVolumes, which puts c: at "/" and gives other volumes letters from d: on).
 * refresh rebuilds a mount-built table, keeping the letters of volumes that stay mounted and
 * holding back the letters of pulled cards that a side still uses. hostPath and hostPathInto turn
 * drive paths into host paths, and drivePathOf goes the other way. isReady and isCard check a
 * drive against the recorded device number.
 */
#include "platform/drive_table.h"

#include "platform/cause.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace zelvorn {

namespace {

QString lastPart(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    const QString name = clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    // For "/" the text after the last slash is empty, so the folder itself is the label.
    return name.isEmpty() ? folder : name;
}

// The volume's own name when the folder is the volume, else the folder's last part.
QString labelFor(FileSystem& files, const QString& folder) {
    QString name;
    if (files.volumeName(QFile::encodeName(folder), name) == 0 && !name.isEmpty()) return name;
    return lastPart(folder);
}

dev_t deviceOf(FileSystem& files, const QString& folder) {
    FileInfo info;
    // 0 stands for "device unknown" when the status call fails. entryFor and isReady treat 0 as
    // nothing recorded.
    return files.status(QFile::encodeName(folder), info) == 0 ? info.device : 0;
}

QString parentOf(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    // Example: "/media/me/CARD" gives "/media/me". Both "/x" (slash at 0) and a path with no slash
    // give "/".
    return slash <= 0 ? QStringLiteral("/") : clean.left(slash);
}

// A table's entry for a folder that a volume is mounted on now.
Drive entryFor(FileSystem& files, QChar letter, const QString& folder) {
    Drive drive{letter, folder, labelFor(files, folder)};
    const dev_t device = deviceOf(files, folder);
    // A folder is a mount point when its device differs from its parent's. "/" is excluded because
    // it is its own parent. Only then are the device recorded and anyVolume set.
    if (folder != QStringLiteral("/") && device != 0 && device != deviceOf(files, parentOf(folder))) {
        drive.device = device;
        drive.anyVolume = true;
    }
    return drive;
}

// A volume mounted below one of the mount roots; a mount root itself is no user volume.
bool isUserMount(const QString& volume, const QStringList& mountRoots) {
    for (const QString& mountRoot : mountRoots) {
        const QString root = QDir::cleanPath(mountRoot);
        // The trailing "/" keeps "/mediax" from counting as below "/media". It also keeps the root
        // "/media" itself from counting as a user volume.
        if (volume.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) return true;
    }
    return false;
}

// Nothing where the mount table cannot be read.
std::optional<QStringList> mountedUserVolumes(FileSystem& files, const QStringList& mountRoots) {
    QList<QByteArray> folders;
    // Returning nullopt, rather than an empty list, lets refresh tell an unreadable table from one
    // with no cards.
    if (files.mountPoints(folders) != 0) return std::nullopt;
    QStringList volumes;
    for (const QByteArray& folder : folders) {
        const QString volume = QFile::decodeName(folder);
        if (isUserMount(volume, mountRoots)) volumes.append(volume);
    }
    return volumes;
}

// The path of host relative to folder, when folder holds it.
std::optional<QString> below(const QString& folder, const QString& host) {
    const QString f = QDir::cleanPath(folder);
    if (host == f) return QString();
    // The slash keeps "/media/CARD2" from counting as below "/media/CARD". A host path equal to
    // the folder gives an empty rest, which is the drive's root.
    const QString prefix = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
    if (host.startsWith(prefix)) return host.mid(prefix.size());
    return std::nullopt;
}

}  // namespace

QString Drive::text() const { return QString(letter) + QStringLiteral(": [") + label + QLatin1Char(']'); }

DriveTable::DriveTable(std::vector<Drive> drives) : drives_(std::move(drives)) {}

// Entries are separated by ";" and each is "letter=folder". A malformed entry, a relative folder
// or a repeated letter is skipped with a problem text, and the first entry for a letter wins. This
// builder adds no c: drive of its own.
DriveTable DriveTable::fromEntries(const QString& entries, FileSystem& files, QStringList* problems) {
    static const QRegularExpression entryPattern(QStringLiteral("^([A-Za-z])=(.+)$"));
    std::vector<Drive> drives;
    for (const QString& raw : entries.split(QLatin1Char(';'))) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) continue;
        const auto m = entryPattern.match(entry);
        QString problem;
        if (!m.hasMatch()) {
            problem = QStringLiteral("expected letter=folder, such as e=/media/me/CARD");
        } else if (!QDir::isAbsolutePath(m.captured(2))) {
            problem = QStringLiteral("the folder must be an absolute path");
        } else {
            // The letter is lowered, so "E=" and "e=" count as the same drive.
            const QChar letter = m.captured(1).at(0).toLower();
            const bool taken =
                std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == letter; });
            if (taken) {
                problem = QStringLiteral("drive %1: is given twice").arg(letter);
            } else {
                drives.push_back(entryFor(files, letter, QDir::cleanPath(m.captured(2))));
                continue;
            }
        }
        if (problems) problems->append(QStringLiteral("ZELVORN_DRIVES: entry \"%1\" ignored: %2").arg(entry, problem));
    }
    // Sorting by letter means find and every listing go in letter order, whatever order the
    // entries came in.
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return DriveTable(std::move(drives));
}

QStringList DriveTable::defaultMountRoots() {
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

DriveTable DriveTable::fromMounts(FileSystem& files, QStringList mountRoots) {
    // Without a mount table, c: alone; the cards come with the next change of the mounts.
    DriveTable table = fromVolumes(files, mountedUserVolumes(files, mountRoots).value_or(QStringList()), nullptr);
    table.mountRoots_ = std::move(mountRoots);
    return table;
}

DriveTable DriveTable::fromVolumes(FileSystem& files, QStringList roots, const DriveTable* previous,
                                   const QString& inUse) {
    // Sorting and removing duplicates makes letter assignment depend only on the set of volumes:
    // new volumes take free letters in path order.
    roots.sort();
    roots.removeDuplicates();
    // A card pulled from under a side keeps its letter for as long as the side is on it: a new card
    // under that letter would take the place of the one the side's folder and list came from.
    std::vector<Drive> known, away;
    if (previous) {
        // known holds the previous drives plus the previously away drives that are still in use.
        // away is every non-c drive still in use whose folder is no longer mounted. Example: a
        // side on e: whose card is pulled keeps e: in away, so taken('e') keeps a new card from
        // getting it.
        known = previous->drives_;
        for (const Drive& d : previous->away_)
            if (inUse.contains(d.letter)) known.push_back(d);
        for (const Drive& d : known)
            if (d.letter != QLatin1Char('c') && inUse.contains(d.letter) && !roots.contains(d.folder))
                away.push_back(d);
    }
    // In a mount-built table, c: is "/" and comes first. letterBefore skips c, and fresh letters
    // start at d.
    std::vector<Drive> drives{{QLatin1Char('c'), QStringLiteral("/"), labelFor(files, QStringLiteral("/"))}};
    const auto taken = [&](char letter) {
        const auto named = [&](const Drive& d) { return d.letter == QLatin1Char(letter); };
        return std::any_of(drives.begin(), drives.end(), named) || std::any_of(away.begin(), away.end(), named);
    };
    // A volume that stays mounted keeps its letter, so a side's drive never turns into
    // another card behind the user's back.
    const auto letterBefore = [&known](const QString& root) {
        for (const Drive& d : known)
            if (d.folder == root && d.letter != QLatin1Char('c')) return d.letter;
        return QChar();
    };
    QStringList fresh;
    for (const QString& root : roots) {
        if (const QChar kept = letterBefore(root); !kept.isNull())
            drives.push_back({kept, root, labelFor(files, root), deviceOf(files, root)});
        else
            fresh.append(root);
    }
    char letter = 'd';
    for (const QString& root : fresh) {
        while (letter <= 'z' && taken(letter)) ++letter;
        // When d..z are all taken, the remaining fresh volumes get no letter.
        if (letter > 'z') break;
        drives.push_back({QLatin1Char(letter), root, labelFor(files, root), deviceOf(files, root)});
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    DriveTable table(std::move(drives));
    table.away_ = std::move(away);
    // Marks the table as mount-built. refresh only acts on tables with this set.
    table.fromMounts_ = true;
    return table;
}

DriveTable DriveTable::fromEnvironment(FileSystem& files) {
    // If the variable is set, even to empty, entries are used. An empty value yields no drives.
    if (!qEnvironmentVariableIsSet("ZELVORN_DRIVES")) return fromMounts(files);
    QStringList problems;
    DriveTable table = fromEntries(qEnvironmentVariable("ZELVORN_DRIVES"), files, &problems);
    for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
    return table;
}

const Drive* DriveTable::find(QChar letter) const {
    const QChar l = letter.toLower();
    for (const Drive& d : drives_)
        if (d.letter == l) return &d;
    return nullptr;
}

bool DriveTable::isReady(QChar letter, FileSystem& files) const {
    const Drive* d = find(letter);
    if (!d) return false;
    const QByteArray folder = QFile::encodeName(d->folder);
    FileInfo info;
    // The folder has to exist and be a folder before anything else is checked.
    if (files.status(folder, info) != 0 || !info.isFolder()) return false;
    if (d->device != 0) {
        FileInfo parent;
        // With anyVolume set, any volume mounted there will do (its device differs from the
        // parent's). Otherwise the device must equal the recorded one, so a different card at the
        // same folder is not ready.
        const bool sameVolume = d->anyVolume ? files.status(QFile::encodeName(parentOf(d->folder)), parent) == 0 &&
                                                   parent.device != info.device
                                             : info.device == d->device;
        if (!sameVolume) return false;
    }
    // The folder must be readable too: its lists are the drive.
    return files.canList(folder) == 0;
}

int DriveTable::volumeAt(const DrivePath& folder, const VolumeLookup& volumeOf, VolumeInfo& info) const {
    // Walks up from the folder until the lookup says something other than NotFound. Example: a
    // missing e:\A\B tries e:\A, then e:\. The root's answer is returned whatever it is.
    for (DrivePath at = folder;; at = at.parent()) {
        const auto host = hostPath(at);
        // hostPath fails only for an unknown letter, which is reported as the system's number for
        // NotFound.
        if (!host) return systemNumber(Cause::NotFound);
        const int err = volumeOf(QFile::encodeName(*host), info);
        if (causeOf(err) != Cause::NotFound || at.parts.isEmpty()) return err;
    }
}

bool DriveTable::isCard(const DrivePath& folder, const VolumeLookup& volumeOf) const {
    const Drive* d = find(folder.letter);
    if (!d) return false;
    // A drive with a recorded device or anyVolume counts as a card without a lookup. Otherwise the
    // folder's volume must be FAT.
    if (d->device != 0 || d->anyVolume) return true;
    VolumeInfo volume;
    return volumeAt(folder, volumeOf, volume) == 0 && volume.fat;
}

void DriveTable::refresh(FileSystem& files, const QString& inUse) {
    if (!fromMounts_) return;
    // A mount table that cannot be read now says nothing of the cards: they stay as they were.
    const std::optional<QStringList> volumes = mountedUserVolumes(files, mountRoots_);
    // An unreadable mount table leaves the drives as they were.
    if (!volumes) return;
    DriveTable table = fromVolumes(files, *volumes, this, inUse);
    // fromVolumes builds a table without mountRoots_ and workingDirectory_, so both are carried
    // over before the table is replaced.
    table.mountRoots_ = std::move(mountRoots_);
    table.workingDirectory_ = std::move(workingDirectory_);
    *this = std::move(table);
}

std::optional<QString> DriveTable::hostPath(const DrivePath& path) const {
    const Drive* d = find(path.letter);
    if (!d) return std::nullopt;
    if (path.parts.isEmpty()) return d->folder;
    QString base = d->folder;
    // This avoids "//" when the folder is "/": c:\A maps to "/A".
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base + path.parts.join(QLatin1Char('/'));
}

bool DriveTable::hostPathInto(QStringView drivePath, HostChars& out) const {
    const auto letter = driveLetter(drivePath);
    if (!letter) return false;
    const Drive* drive = find(*letter);
    if (!drive) return false;
    // Each part takes at most its own length and one separator; "x:" leaves room for the first.
    const qsizetype root = drive->folder.size();
    // This is an upper bound that is shrunk at the end. Example: folder "/m" and "e:\A" reserve
    // 2+4 characters and fill "/m/A".
    out.resize(root + drivePath.size());
    QChar* const begin = out.data();
    QChar* end = std::copy(drive->folder.cbegin(), drive->folder.cend(), begin);
    forEachPart(
        drivePath.mid(2),
        [&](QStringView part) {
            // No separator is added after a folder that already ends in "/", such as "/" itself.
            if (end == begin || end[-1] != u'/') *end++ = QLatin1Char('/');
            end = std::copy(part.cbegin(), part.cend(), end);
        },
        [&] {
            // Back to the separator before the last part, but never into the drive's folder.
            while (end - begin > root && end[-1] != u'/') --end;
            if (end - begin > root) --end;
        });
    out.resize(end - begin);
    return true;
}

std::optional<QString> DriveTable::hostPath(const QString& drivePath) const {
    HostChars chars;
    if (!hostPathInto(drivePath, chars)) return std::nullopt;
    return QString(chars.constData(), chars.size());
}

std::optional<DrivePath> DriveTable::drivePathOf(const QString& hostPath, FileSystem& files) const {
    // A relative host path is taken from the current directory, then cleaned, before it is
    // compared.
    const QString host = QDir::cleanPath(QDir(hostPath).absolutePath());
    const Drive* best = nullptr;
    QString bestRest;
    qsizetype bestLength = -1;
    for (const Drive& d : drives_) {
        QByteArray resolved;
        // The folder is tried both as configured and in the form files.resolve gives, so a host
        // path written through either form maps to the drive.
        const QString real =
            files.resolve(QFile::encodeName(d.folder), resolved) == 0 ? QFile::decodeName(resolved) : QString();
        for (const QString& folder : {d.folder, real}) {
            if (folder.isEmpty()) continue;
            const auto rest = below(folder, host);
            // The longest matching folder wins. A path under "/media/me/CARD" maps to that drive
            // rather than to c: at "/".
            if (rest && folder.size() > bestLength) {
                best = &d;
                bestRest = *rest;
                bestLength = folder.size();
            }
        }
    }
    if (!best) return std::nullopt;
    DrivePath p{best->letter, {}};
    if (!bestRest.isEmpty()) p.parts = bestRest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return p;
}

DrivePath DriveTable::workingLocation(FileSystem& files) const {
    const QString wd = workingDirectory_.isEmpty() ? QDir::currentPath() : workingDirectory_;
    if (auto p = drivePathOf(wd, files)) return *p;
    // If the working directory is on no drive, the fallback is c:'s root when c: exists or the
    // table is empty, else the root of the lowest letter.
    if (find(QLatin1Char('c')) || drives_.empty()) return DrivePath{QLatin1Char('c'), {}};
    return DrivePath{drives_.front().letter, {}};
}

}  // namespace zelvorn
