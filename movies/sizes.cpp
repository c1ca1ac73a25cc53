#include "movies/sizes.h"

#include "app/tool_win.h"
#include "platform/host_files.h"
#include "transfer/kinds.h"

namespace zelvorn {

QString kilobyteText(int64_t bytes) {
    // Whole numbers only, so the largest sizes round exactly. The magnitude is taken unsigned,
    // which holds even the most negative value.
    const bool negative = bytes < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(bytes) : static_cast<uint64_t>(bytes);
    const uint64_t kilobytes = magnitude / 1024 + (magnitude % 1024 >= 512 ? 1 : 0);

    QString digits = QString::number(kilobytes);
    if (digits.size() < 2) digits.prepend(QLatin1Char('0'));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return negative && kilobytes != 0 ? QLatin1Char('-') + digits : digits;
}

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
