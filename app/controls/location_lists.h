#pragma once
// The drive, directory and file lists of one side. They read the host through the drive table
// and the file system, and keep what they read until they are refreshed.

#include "app/controls/control.h"
#include "app/controls/file_pattern.h"
#include "platform/drive_table.h"

#include <QStringList>
#include <vector>

namespace zelvorn {

class DriveList : public Control {
    Q_OBJECT
public:
    DriveList(DriveTable& drives, FileSystem& files);

    // The selected drive as "e: [CARD]": letter and colon, then the label.
    QString drive() const;
    // Selects the drive that text's first two characters name; 68 when there is no such drive.
    void setDrive(const QString& text);
    // The selected drive's letter, also while its drive is gone.
    QChar letter() const { return selected_; }
    // Re-reads the drives; the letters in inUse (the sides' drives) stay with their volumes.
    void refresh(const QString& inUse);
    // The drives were re-read elsewhere, as when a card comes or goes: shows the new set. The
    // selection stays, on a drive that has gone too, and no handler runs.
    void drivesChanged();
    // The drives in letter order; the selected drive among them even when it has gone, so the
    // list keeps showing the side's drive.
    QStringList entries() const;

private:
    void rememberSelected();

    DriveTable& drives_;
    FileSystem& files_;
    QChar selected_;
    // The selected drive's entry as last seen in the table, shown while the drive is gone.
    QString selectedText_;
};

class DirList : public Control {
    Q_OBJECT
public:
    DirList(const DriveTable& drives, FileSystem& files);

    // "c:\" for a root, "c:\A\B" otherwise.
    QString path() const { return path_.text(); }
    const DrivePath& location() const { return path_; }
    // Fails with 76 for a missing folder and 68 for a drive that is not ready; the path then
    // stays as it was.
    void setPath(const QString& path);
    // Re-reads the folder's subfolders.
    void refresh();
    const QStringList& subfolders() const { return subfolders_; }

private:
    const DriveTable& drives_;
    FileSystem& files_;
    DrivePath path_;
    QStringList subfolders_;
};

class FileList : public Control {
    Q_OBJECT
public:
    FileList(const DriveTable& drives, FileSystem& files);

    QString path() const { return path_.text(); }
    void setPath(const QString& path);
    const QString& pattern() const { return pattern_; }
    // Wildcards separated by ";", matched without regard to letter case.
    void setPattern(const QString& pattern);
    void refresh();

    // The matching file names, in list order.
    const QStringList& entries() const { return entries_; }

private:
    void read(const DrivePath& path);
    void filter();

    const DriveTable& drives_;
    FileSystem& files_;
    DrivePath path_;
    QString pattern_ = QStringLiteral("*.*");
    FilePattern matcher_;
    QStringList allFiles_;
    QStringList entries_;
};

}  // namespace zelvorn
