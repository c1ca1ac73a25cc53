#include "app/status_and_messages.h"

#include "texts/app_info.h"
#include "texts/texts.h"

namespace zelvorn {

void StatusAndMessages::Status_Disp(uint8_t kind, int16_t count, int32_t total) {
    lbl_sts.setCaption(statusText(kind, count, total));
}

void StatusAndMessages::Msg_Disp(int16_t number, const QString& name) {
    // No message has another number; an empty box would tell the user nothing.
    if (const auto text = messageText(number, name)) services.messages.show(*text, App::Title, MessageButtons::Ok);
}

}  // namespace zelvorn
