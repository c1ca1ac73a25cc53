/*
 * Maps a routine's number back to Move or Copy through operationCode; any other number, Delete's 3
 * included, throws InvalidCall.
 */
#include "platform/operation.h"

#include "platform/failure.h"

namespace zelvorn {

Operation requireTransfer(uint8_t code) {
    if (code == operationCode(Operation::Move)) return Operation::Move;
    if (code == operationCode(Operation::Copy)) return Operation::Copy;
    throw Failure(Cause::InvalidCall, QStringLiteral("Invalid operation %1").arg(code));
}

}  // namespace zelvorn
