#pragma once
// transfer/: the file-operation engine and the copy, move and delete runs, free of the window.
//
// The transfer kinds. Move, copy and delete are the file operation's own codes, so a command
// hands its kind straight to the status line and to the file operation.

#include <cstdint>

namespace zelvorn::TransferKind {

inline constexpr uint8_t Move = 1;
inline constexpr uint8_t Copy = 2;
inline constexpr uint8_t Delete = 3;
// The status line only: a run has ended.
inline constexpr uint8_t Ended = 255;

}  // namespace zelvorn::TransferKind
