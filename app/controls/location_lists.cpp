#include "app/controls/location_lists.h"

#include "platform/host_files.h"
#include "platform/text_order.h"

#include <algorithm>

namespace zelvorn {

namespace {

DrivePath requirePath(const QString& text) {
    const auto parsed = DrivePath::parse(text);
    if (!parsed) throw Failure(ErrorCode::PathNotFound, QStringLiteral("Path not found (%1)").arg(text));
    return *parsed;
}

// Whether name matches one wildcard ("*" any run, "?" any one character), letter case ignored.
bool wildcardMatch(QStringView wildcard, QStringView name) {
    // "*.mai" and its like are a test of the name's end; the file list asks that of every file.
    if (wildcard.startsWith(u'*') && !wildcard.mid(1).contains(u'*') && !wildcard.contains(u'?')) {
        const QStringView suffix = wildcard.mid(1);
        return name.size() >= suffix.size() && text_order::equalFolded(name.right(suffix.size()), suffix);
    }
    qsizetype w = 0, n = 0, starW = -1, starN = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == u'*') {
            starW = w++;
            starN = n;
        } else if (w < wildcard.size() &&
                   (wildcard[w] == u'?' || text_order::fold(wildcard[w].unicode()) == text_order::fold(name[n].unicode()))) {
            ++w;
            ++n;
        } else if (starW >= 0) {
            w = starW + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == u'*') ++w;
    return w == wildcard.size();
}

QStringList compilePattern(const QString& pattern) {
    QStringList wildcards;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" means every file, as it always has, with or without a dot in the name.
        const QString wildcard = part.trimmed();
        wildcards.append(wildcard == QLatin1String("*.*") ? QStringLiteral("*") : wildcard);
    }
    return wildcards;
}

}  // namespace

DriveList::DriveList(DriveTable& drives) : drives_(drives), selected_(drives.workingLocation().letter) {}

QString DriveList::drive() const {
    if (const Drive* d = drives_.find(selected_)) return d->text();
    return QString(selected_) + QLatin1Char(':');
}

void DriveList::setDrive(const QString& text) {
    const QChar letter = text.isEmpty() ? QChar() : text[0].toLower();
    if (!drives_.find(letter))
        throw Failure(ErrorCode::DeviceUnavailable, QStringLiteral("Device unavailable (%1)").arg(text.left(2)));
    change(selected_, letter);
}

void DriveList::refresh() {
    drives_.refresh();
    emit changed();
}

QStringList DriveList::entries() const {
    QStringList texts;
    for (const Drive& d : drives_.drives()) texts.append(d.text());
    return texts;
}

DirList::DirList(const DriveTable& drives) : drives_(drives), path_(drives.workingLocation()) {
    try {
        subfolders_ = listSubfolders(drives_, path_);
    } catch (const Failure&) {
        // The start folder could not be read: the list starts empty.
    }
}

void DirList::setPath(const QString& text) {
    const DrivePath path = requirePath(text);
    if (path == path_) {
        requireFolder(drives_, path);  // the folder shown may have gone with its card
        return;
    }
    subfolders_ = listSubfolders(drives_, path);  // throws before anything changes
    change(path_, path);
}

void DirList::refresh() {
    subfolders_ = listSubfolders(drives_, path_);
    emit changed();
}

FileList::FileList(const DriveTable& drives)
    : drives_(drives), path_(drives.workingLocation()), matchers_(compilePattern(pattern_)) {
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
    matchers_ = compilePattern(pattern);
    filter();
    emit changed();
}

void FileList::refresh() {
    read(path_);
    emit changed();
}

void FileList::read(const DrivePath& path) {
    allFiles_ = listFiles(drives_, path);
    filter();
}

void FileList::filter() {
    QStringList names = allFiles_;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const QString& name) {
                                   return std::none_of(matchers_.begin(), matchers_.end(),
                                                       [&](const QString& w) { return wildcardMatch(w, name); });
                               }),
                names.end());
    entries_ = std::move(names);
}

}  // namespace zelvorn
