#include "app/tool_win.h"
#include "platform/host_files.h"

#include <QStorageInfo>

namespace zelvorn {

int64_t Tool_Win::File_Size_Func(const QString& path) {
    static_cast<void>(path);
    return 0;
}

int64_t Tool_Win::Drive_Free_Func(const QString& drive) {
    const QString host = requireHostPath(services.drives, drive + QLatin1Char('\\'));
    return QStorageInfo(host).bytesAvailable();
}

void Tool_Win::Free_Size_Disp(const QString& drive) {
    lbl_DrvFsize.setCaption(QString::number((Drive_Free_Func(drive) + 512) / 1024) + QStringLiteral(" KByte"));
}

}  // namespace zelvorn
