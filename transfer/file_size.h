#pragma once
// A file's size as the commands read it, and their only test whether a file is there.

#include "platform/drive_table.h"
#include "platform/file_system.h"
#include "transfer/file_path.h"
#include "transfer/message_box.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

// The size of the file at a drive path, or 0 when it has none or none can be had. With the
// MQV無しガード guard ticked, a file that cannot be measured is told (message 4); an empty one is not.
int64_t guardedFileSize(const DriveTable& drives, FileSystem& files, MessageBoxService& messages, bool guard,
                        const QString& path);
// The same for a path resolved already.
int64_t guardedFileSize(const DriveTable& drives, FileSystem& files, MessageBoxService& messages, bool guard,
                        const FilePath& path);

}  // namespace zelvorn
