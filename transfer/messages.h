#pragma once
// The texts of the status line and of the numbered messages: the window shows them, and a run
// shows message 4 of its own.

#include <QString>
#include <cstdint>
#include <optional>

namespace zelvorn {

// The numbered messages of Msg_Disp.
namespace MessageNumber {
inline constexpr int16_t NotEnoughSpace = 2;
inline constexpr int16_t SameLocation = 3;
inline constexpr int16_t FileMissing = 4;
}  // namespace MessageNumber

// The status line's own kind beside the operations' codes: a run has ended.
inline constexpr uint8_t Status_Ended = 255;

// The status line for an operation's code: the running text with the count, "終了しました。" for
// a run that has ended, and the empty text for any other kind.
QString statusText(uint8_t kind, int16_t count, int32_t total);

// A numbered message's text, name being the file it is about; none for an unknown number.
std::optional<QString> messageText(int16_t number, const QString& name);

}  // namespace zelvorn
