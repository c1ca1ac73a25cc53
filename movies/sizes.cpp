#include "app/tool_win.h"

namespace zelvorn {

int64_t Tool_Win::File_Size_Func(const QString& path) {
    static_cast<void>(path);
    return 0;
}

int64_t Tool_Win::Drive_Free_Func(const QString& drive) {
    static_cast<void>(drive);
    return 0;
}

void Tool_Win::Free_Size_Disp(const QString& drive) { static_cast<void>(drive); }

}  // namespace zelvorn
