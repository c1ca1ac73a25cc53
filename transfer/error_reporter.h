#pragma once
// The common error reporter, and the way routines trap their failures: every layer's routines
// report under their own names, the engine's as much as the window's.

#include "platform/failure.h"
#include "transfer/message_box.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

// The reporter's numbering. Three codes have fixed messages; the rest carry their description.
namespace ErrorCode {
inline constexpr int32_t None = 0;
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t InternalError = 51;
inline constexpr int32_t BadFileName = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t DeviceIoError = 57;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEnd = 62;
inline constexpr int32_t BadRecordNumber = 63;
inline constexpr int32_t DeviceUnavailable = 68;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
}  // namespace ErrorCode

// The code the reporter shows for a failure: None where nothing is pending.
int32_t reporterCode(const Failure& failure);

namespace File_Module {

// Shows the pending failure under the routine's name: a fixed text for 53, 68 and 76, else the
// general message with the code, the name and the description. Nothing pending shows nothing.
void Err_Disp(MessageBoxService& messages, const QString& name, const Failure& pending);

// The text Err_Disp shows for a failure.
QString errorText(const QString& name, const Failure& pending);

}  // namespace File_Module

// Runs a routine's body; a failure it raises is reported under the routine's name and ends the
// body. Returns false when a failure was trapped.
template <typename Body>
bool trapFailures(MessageBoxService& messages, const QString& name, Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        File_Module::Err_Disp(messages, name, currentFailure());
        return false;
    }
}

}  // namespace zelvorn
