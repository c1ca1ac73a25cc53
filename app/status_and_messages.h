#pragma once
// The window's words to the user: the status line, and the numbered messages in a box.

#include "app/form_state.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class StatusAndMessages : public FormState {
public:
    void Status_Disp(uint8_t kind, int16_t count, int32_t total);
    void Msg_Disp(int16_t number, const QString& name = {});

protected:
    using FormState::FormState;
};

}  // namespace zelvorn
