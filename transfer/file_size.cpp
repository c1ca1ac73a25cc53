#include "transfer/file_size.h"

#include "platform/app_info.h"
#include "platform/host_files.h"
#include "texts/texts.h"

namespace zelvorn {

int64_t guardedFileSize(const DriveTable& drives, FileSystem& files, MessageBoxService& messages, bool guard,
                        const QString& path) {
    try {
        return requireFileSize(drives, files, path);
    } catch (...) {
        // Every caller reads 0 as "no usable file"; the user hears of it only when asking to.
        if (guard) messages.show(*messageText(MessageNumber::FileMissing, path), App::Title, MessageButtons::Ok);
        return 0;
    }
}

}  // namespace zelvorn
