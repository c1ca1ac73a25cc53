/*
 * Reads file sizes and free space through the drive table and the file system, and shows the
 * destination's free space in kilobytes on lbl_DrvFsize.
 */
#include "app/sizes_and_free_space.h"

#include "movies/sizes.h"
#include "platform/host_files.h"
#include "transfer/file_size.h"

namespace zelvorn {

int64_t SizesAndFreeSpace::File_Size_Func(const QString& path) {
    return guardedFileSize(services.drives, services.files, services.messages, chk_mqv.value() == 1, path);
}

int64_t SizesAndFreeSpace::Drive_Free_Func(const QString& drive) {
    return availableBytes(services.drives, services.files, drive);
}

void SizesAndFreeSpace::Free_Size_Disp(const QString& drive) {
    lbl_DrvFsize.setCaption(kilobyteText(Drive_Free_Func(drive)) + KByte_Suffix);
}

}  // namespace zelvorn
