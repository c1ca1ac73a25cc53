/*
 * Measures a file for the commands. It uses the resolved host path where there is one, and
 * otherwise the text as given. Any exception during the measuring becomes a size of 0.
 */
#include "transfer/file_size.h"

#include "platform/host_files.h"
#include "texts/app_info.h"
#include "texts/texts.h"

namespace zelvorn {

int64_t guardedFileSize(const DriveTable& drives, FileSystem& files, MessageBoxService& messages, bool guard,
                        const FilePath& path) {
    try {
        // A resolved path hands over its drive path and host path so they are not mapped again; an
        // unresolved one is measured from its text alone.
        if (path.resolved) return requireFileSize(drives, files, path.resolved->drivePath, path.resolved->host);
        return requireFileSize(drives, files, path.given);
    } catch (...) {
        // Every caller reads 0 as "no usable file"; the user hears of it only when asking to.
        if (guard) messages.show(*messageText(MessageNumber::FileMissing, path.given), App::Title, MessageButtons::Ok);
        return 0;
    }
}

int64_t guardedFileSize(const DriveTable& drives, FileSystem& files, MessageBoxService& messages, bool guard,
                        const QString& path) {
    // The text is wrapped, unparsed, in a FilePath with no resolved form, so the overload above
    // measures it from the given text and shares the same catch and message.
    return guardedFileSize(drives, files, messages, guard, FilePath{path, std::nullopt, std::nullopt});
}

}  // namespace zelvorn
