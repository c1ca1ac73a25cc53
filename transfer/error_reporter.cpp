#include "transfer/error_reporter.h"

#include "texts/texts.h"

namespace zelvorn {

namespace {

int32_t codeOf(Cause cause) {
    switch (cause) {
    case Cause::NotFound:
        return ErrorCode::FileNotFound;
    case Cause::NoFolder:
        return ErrorCode::PathNotFound;
    case Cause::AccessDenied:
    case Cause::ReadOnly:
        return ErrorCode::PermissionDenied;
    case Cause::NotReady:
        return ErrorCode::DeviceUnavailable;
    case Cause::NotEmpty:
        return ErrorCode::FileAlreadyExists;
    case Cause::NoRoom:
        return ErrorCode::DiskFull;
    case Cause::BadName:
        return ErrorCode::BadFileName;
    case Cause::DeviceError:
        return ErrorCode::DeviceIoError;
    case Cause::InvalidCall:
        return ErrorCode::InvalidCall;
    case Cause::Overflow:
        return ErrorCode::Overflow;
    case Cause::OutOfMemory:
        return ErrorCode::OutOfMemory;
    case Cause::Internal:
        return ErrorCode::InternalError;
    case Cause::PastEnd:
        return ErrorCode::InputPastEnd;
    case Cause::BadRecord:
        return ErrorCode::BadRecordNumber;
    default:
        // A folder that is there already, a folder for a file, and whatever has no code of its own.
        return ErrorCode::PathFileAccessError;
    }
}

}  // namespace

int32_t reporterCode(const Failure& failure) { return failure.cause ? codeOf(*failure.cause) : ErrorCode::None; }

namespace File_Module {

QString errorText(const QString& name, const Failure& pending) {
    return reportedText(pending.cause.value_or(Cause::Other), reporterCode(pending), name, pending.description);
}

void Err_Disp(MessageBoxService& messages, const QString& name, const Failure& pending) {
    if (!pending.cause) return;
    // The box has no help button, so the help reference goes nowhere.
    messages.show(errorText(name, pending), errorTitle(), MessageButtons::Ok);
}

}  // namespace File_Module

}  // namespace zelvorn
