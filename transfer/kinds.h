#pragma once
// transfer/: the file-operation engine and the copy, move and delete runs, free of the window.
//
// The transfer kinds. Move, copy and delete are the file operation's own codes, so a command
// hands its kind straight to the status line and to the file operation.

#include <cstdint>

namespace zelvorn {

enum class TransferKind : uint8_t {
    Move = 1,
    Copy = 2,
    Delete = 3,
    Ended = 255,  // the status line only: a run has ended
};

// The number the window's routines take and give.
constexpr uint8_t kindCode(TransferKind kind) { return static_cast<uint8_t>(kind); }

}  // namespace zelvorn
