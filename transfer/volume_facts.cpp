#include "transfer/volume_facts.h"

namespace zelvorn {

int VolumeFacts::volumeOf(const QByteArray& hostFolder, VolumeInfo& info) {
    if (const auto it = known_.find(hostFolder); it != known_.end()) {
        info = it->second;
        return 0;
    }
    // A failed answer is not kept: a card that was away for it may be back by the next question.
    const int err = files_.volumeOf(hostFolder, info);
    if (err == 0) known_.emplace(hostFolder, info);
    return err;
}

int VolumeFacts::volumeAt(const DrivePath& folder, VolumeInfo& info) {
    return drives_.volumeAt(folder, lookup(), info);
}

bool VolumeFacts::isCard(const DrivePath& folder) { return drives_.isCard(folder, lookup()); }

DriveTable::VolumeLookup VolumeFacts::lookup() {
    return [this](const QByteArray& hostFolder, VolumeInfo& info) { return volumeOf(hostFolder, info); };
}

}  // namespace zelvorn
