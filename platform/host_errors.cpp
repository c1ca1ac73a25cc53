/*
 * Gives an errno two numbers by way of its cause: the result a file operation returns and the code
 * the error reporter shows. numbersOf keeps both numbers for each cause in one place, so the two
 * mappings cannot drift apart. The callers are the operations' steps and the window's routines.
 */
#include "platform/host_errors.h"

#include "platform/cause.h"
#include "platform/failure.h"

namespace zelvorn {

namespace {

// A cause as an operation's result and as the error reporter's code, side by side.
struct Numbers {
    OperationResult result;
    int32_t reporterCode;
};

// Different results may share one reporter code: NotFound, NotAFolder, IsAFolder and Cancelled all
// report PathFileAccessError, while their results differ.
Numbers numbersOf(Cause cause) {
    switch (cause) {
    case Cause::NotFound:
        return {OperationResult::FileNotFound, ErrorCode::PathFileAccessError};
    case Cause::NotAFolder:
        return {OperationResult::PathNotFound, ErrorCode::PathFileAccessError};
    case Cause::IsAFolder:
        return {OperationResult::AccessDenied, ErrorCode::PathFileAccessError};
    case Cause::AccessDenied:
        return {OperationResult::AccessDenied, ErrorCode::PermissionDenied};
    case Cause::ReadOnly:
        return {OperationResult::WriteProtected, ErrorCode::PermissionDenied};
    case Cause::NotReady:
        return {OperationResult::NotReady, ErrorCode::DeviceUnavailable};
    case Cause::Exists:
        return {OperationResult::FileExists, ErrorCode::FileAlreadyExists};
    case Cause::NotEmpty:
        return {OperationResult::Failed, ErrorCode::FileAlreadyExists};
    case Cause::NoRoom:
        return {OperationResult::DiskFull, ErrorCode::DiskFull};
    case Cause::BadName:
        return {OperationResult::InvalidName, ErrorCode::BadFileName};
    case Cause::Cancelled:
        return {OperationResult::Cancelled, ErrorCode::PathFileAccessError};
    case Cause::DeviceError:
        return {OperationResult::DeviceError, ErrorCode::DeviceIoError};
    case Cause::Other:
        // Other, and every cause the switch does not name, leave it and take Failed with
        // PathFileAccessError.
        break;
    }
    return {OperationResult::Failed, ErrorCode::PathFileAccessError};
}

}  // namespace

// An err of 0 gives Done without asking causeOf; any other err goes through its cause.
OperationResult resultFor(int err) { return err == 0 ? OperationResult::Done : numbersOf(causeOf(err)).result; }

int32_t reporterCodeFor(int err) { return numbersOf(causeOf(err)).reporterCode; }

}  // namespace zelvorn
