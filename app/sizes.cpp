// File sizes and the destination's free space, as the window's routines ask for them.

#include "movies/sizes.h"
#include "app/messages.h"
#include "app/tool_win.h"
#include "platform/host_files.h"

namespace zelvorn {

int64_t Tool_Win::File_Size_Func(const QString& path) {
    try {
        return requireFileSize(services.drives, path);
    } catch (...) {
        // Every caller reads 0 as "no usable file"; the user hears of it only when asking to.
        if (chk_mqv.value() == 1) Msg_Disp(MessageNumber::FileMissing, path);
        return 0;
    }
}

int64_t Tool_Win::Drive_Free_Func(const QString& drive) { return availableBytes(services.drives, drive); }

void Tool_Win::Free_Size_Disp(const QString& drive) {
    lbl_DrvFsize.setCaption(kilobyteText(Drive_Free_Func(drive)) + KByte_Suffix);
}

}  // namespace zelvorn
