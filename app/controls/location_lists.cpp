#include "app/controls/location_lists.h"

#include "platform/host_files.h"

#include <algorithm>

namespace zelvorn {

namespace {

DrivePath requirePath(const QString& text) {
    const auto parsed = DrivePath::parse(text);
    if (!parsed) throw Failure(Cause::NoFolder, QStringLiteral("Path not found (%1)").arg(text));
    return *parsed;
}

// The folder lists start on the root of c: (or of the first drive, without a c:), not on the
// working folder: the window's state names a root at start-up, and a list that showed another
// folder would let the commands act on one the user does not see.
DrivePath startFolder(const DriveTable& drives) {
    if (drives.find(QLatin1Char('c')) || drives.drives().empty()) return DrivePath{QLatin1Char('c'), {}};
    return DrivePath{drives.drives().front().letter, {}};
}

}  // namespace

DriveList::DriveList(DriveTable& drives, FileSystem& files)
    : drives_(drives), files_(files), selected_(drives.workingLocation(files).letter) {
    rememberSelected();
}

QString DriveList::drive() const {
    if (const Drive* d = drives_.find(selected_)) return d->text();
    return selectedText_;
}

void DriveList::setDrive(const QString& text) {
    const QChar letter = text.isEmpty() ? QChar() : text[0].toLower();
    const Drive* d = drives_.find(letter);
    if (!d) throw Failure(Cause::NotReady, QStringLiteral("Device unavailable (%1)").arg(text.left(2)));
    selectedText_ = d->text();
    change(selected_, letter);
}

void DriveList::refresh(const QString& inUse) {
    drives_.refresh(files_, inUse);
    drivesChanged();
}

void DriveList::drivesChanged() {
    rememberSelected();
    emit changed();
}

QStringList DriveList::entries() const {
    QStringList texts;
    for (const Drive& d : drives_.drives()) texts.append(d.text());
    if (!drives_.find(selected_)) {
        const auto after =
            std::find_if(texts.cbegin(), texts.cend(), [this](const QString& t) { return t[0] > selected_; });
        texts.insert(after, selectedText_);
    }
    return texts;
}

void DriveList::rememberSelected() {
    if (const Drive* d = drives_.find(selected_))
        selectedText_ = d->text();
    else if (selectedText_.isEmpty())
        selectedText_ = QString(selected_) + QLatin1Char(':');
}

DirList::DirList(const DriveTable& drives, FileSystem& files)
    : drives_(drives), files_(files), path_(startFolder(drives)) {
    try {
        subfolders_ = listSubfolders(drives_, files_, path_);
    } catch (const Failure&) {
        // The start folder could not be read: the list starts empty.
    }
}

void DirList::setPath(const QString& text) {
    const DrivePath path = requirePath(text);
    if (path == path_) {
        requireFolder(drives_, files_, path);  // the folder shown may have gone with its card
        return;
    }
    subfolders_ = listSubfolders(drives_, files_, path);  // throws before anything changes
    change(path_, path);
}

void DirList::refresh() {
    subfolders_ = listSubfolders(drives_, files_, path_);
    emit changed();
}

FileList::FileList(const DriveTable& drives, FileSystem& files)
    : drives_(drives), files_(files), path_(startFolder(drives)), matcher_(pattern_) {
    try {
        read(path_);
    } catch (const Failure&) {
        // The start folder could not be read: the list starts empty.
    }
}

void FileList::setPath(const QString& text) {
    const DrivePath path = requirePath(text);
    if (path == path_) return;
    read(path);
    path_ = path;
    emit changed();
}

void FileList::setPattern(const QString& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    matcher_ = FilePattern(pattern);
    filter();
    emit changed();
}

void FileList::refresh() {
    read(path_);
    emit changed();
}

void FileList::read(const DrivePath& path) {
    allFiles_ = listFiles(drives_, files_, path);
    filter();
}

void FileList::filter() {
    entries_.clear();
    for (const QString& name : allFiles_)
        if (matcher_.matches(name)) entries_.append(name);
}

}  // namespace zelvorn
