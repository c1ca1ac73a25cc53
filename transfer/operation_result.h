#pragma once
// What a file operation gives back, and what the user is told when it fails.

#include <QString>
#include <cstdint>

namespace zelvorn {

// 0 is success and 1223 a cancel by the user; the failures keep the host's usual numbers, though
// callers only tell 0 and 1223 from the rest.
namespace OperationResult {
inline constexpr int32_t Done = 0;
inline constexpr int32_t FileNotFound = 2;
inline constexpr int32_t PathNotFound = 3;
inline constexpr int32_t AccessDenied = 5;
inline constexpr int32_t WriteProtected = 19;
inline constexpr int32_t NotReady = 21;
inline constexpr int32_t FileExists = 80;  // the user kept the file that was there
inline constexpr int32_t DiskFull = 112;
inline constexpr int32_t SameFile = 113;
inline constexpr int32_t InvalidName = 123;
inline constexpr int32_t FileTooLarge = 223;  // more than the destination's file system can hold
inline constexpr int32_t Cancelled = 1223;
inline constexpr int32_t DeviceError = 1117;
inline constexpr int32_t Failed = 1627;
}  // namespace OperationResult

// The operations as the user names them.
enum class Operation { Copy, Move, Delete };

// The result for an errno met at a step of the operation.
int32_t resultFor(int err);

// The one message a failure shows: the operation, the file, the cause in the user's words and
// the system's own reason.
QString failureText(Operation operation, const QString& file, int32_t result, int err);

// The title of the boxes an operation shows.
QString operationTitle(Operation operation);

}  // namespace zelvorn
