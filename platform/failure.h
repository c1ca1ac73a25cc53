#pragma once
// A trapped failure as the error reporter reads it: the reporter's code and the failure's own text.

#include <QString>
#include <cstdint>
#include <exception>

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

class Failure : public std::exception {
public:
    Failure() = default;
    Failure(int32_t code, QString description);

    int32_t code = ErrorCode::None;
    QString description;

    const char* what() const noexcept override;

private:
    QByteArray what_;
};

// The exception in flight as a Failure; call only inside a catch block.
Failure currentFailure() noexcept;

}  // namespace zelvorn
