#include "app/controls/location_lists.h"

#include "platform/host_files.h"

#include <algorithm>

namespace zelvorn {

namespace {

DrivePath requirePath(const QString& text) {
    const auto parsed = DrivePath::parse(text);
    if (!parsed) throw Failure(ErrorCode::PathNotFound, QStringLiteral("Path not found (%1)").arg(text));
    return *parsed;
}

std::vector<QRegularExpression> compilePattern(const QString& pattern) {
    std::vector<QRegularExpression> matchers;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" means every file, as it always has, with or without a dot in the name.
        const QString wildcard = part.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : part.trimmed();
        matchers.emplace_back(QRegularExpression::wildcardToRegularExpression(wildcard),
                              QRegularExpression::CaseInsensitiveOption);
    }
    return matchers;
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
    QStringList subfolders = listSubfolders(drives_, path);
    if (path == path_) return;
    subfolders_ = std::move(subfolders);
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
                                                       [&](const QRegularExpression& m) {
                                                           return m.match(name).hasMatch();
                                                       });
                               }),
                names.end());
    entries_ = std::move(names);
}

}  // namespace zelvorn
