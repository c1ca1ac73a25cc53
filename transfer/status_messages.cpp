#include "app/tool_win.h"

namespace zelvorn {

void Tool_Win::Status_Disp(uint8_t kind, int16_t count, int32_t total) {
    static_cast<void>(kind);
    static_cast<void>(count);
    static_cast<void>(total);
}

void Tool_Win::Msg_Disp(int16_t number, const QString& name) {
    static_cast<void>(number);
    static_cast<void>(name);
}

}  // namespace zelvorn
