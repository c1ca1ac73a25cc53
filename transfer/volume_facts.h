#pragma once
// What a run learns of the volumes its folders lie on: card or not, FAT or not, read-only or not.
// None of that changes while a run goes, so each folder's volume is asked of the file system once
// a run; an answer that failed is asked again. Whether a drive is still there is no such fact:
// the steps ask it every time.

#include "platform/drive_table.h"
#include "platform/file_system.h"

#include <QByteArray>
#include <map>

namespace zelvorn {

class VolumeFacts {
public:
    VolumeFacts(const DriveTable& drives, FileSystem& files) : drives_(drives), files_(files) {}

    // FileSystem::volumeOf of a host folder.
    int volumeOf(const QByteArray& hostFolder, VolumeInfo& info);
    // DriveTable::volumeAt and DriveTable::isCard, over the same answers.
    int volumeAt(const DrivePath& folder, VolumeInfo& info);
    bool isCard(const DrivePath& folder);

private:
    DriveTable::VolumeLookup lookup();

    const DriveTable& drives_;
    FileSystem& files_;
    std::map<QByteArray, VolumeInfo> known_;  // by host folder
};

}  // namespace zelvorn
