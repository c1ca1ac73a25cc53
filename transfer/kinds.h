#pragma once
// The transfer commands' numbers. Move, copy and delete are the shell operation's own codes, so a
// command hands its kind straight to the status line and to the file operation.

#include <cstdint>

namespace zelvorn {

namespace TransferKind {
inline constexpr uint8_t Move = 1;
inline constexpr uint8_t Copy = 2;
inline constexpr uint8_t Delete = 3;
// The status line only: a run has ended.
inline constexpr uint8_t Ended = 255;
}  // namespace TransferKind

// The numbered messages of Msg_Disp.
namespace MessageNumber {
inline constexpr int16_t NotEnoughSpace = 2;
inline constexpr int16_t SameLocation = 3;
inline constexpr int16_t FileMissing = 4;
}  // namespace MessageNumber

}  // namespace zelvorn
