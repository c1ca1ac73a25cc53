#pragma once
// The three operations on files, numbered as the window's routines number them: a command hands
// its operation straight to the status line and to the file operation.

#include <cstdint>

namespace zelvorn {

enum class Operation : uint8_t {
    Move = 1,
    Copy = 2,
    Delete = 3,
};

// The number the window's routines take and give.
constexpr uint8_t operationCode(Operation operation) { return static_cast<uint8_t>(operation); }
// The transfer that a copy or move routine's number asks for; any other number (a delete has
// routines of its own) is an invalid call, thrown as the error reporter's failure.
Operation requireTransfer(uint8_t code);

}  // namespace zelvorn
