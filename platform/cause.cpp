/*
 * Translates errno values and causes in both directions through the one Errnos table. Both lookups
 * scan the table linearly, so the first matching row wins.
 */
#include "platform/cause.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace zelvorn {

namespace {

// Each errno's cause; the first number of a cause is the one the program gives it.
constexpr std::array<std::pair<int, Cause>, 23> Errnos{{
    {ENOENT, Cause::NotFound},     {ENOTDIR, Cause::NoFolder},   {EISDIR, Cause::IsAFolder},
    {EACCES, Cause::AccessDenied}, {EPERM, Cause::AccessDenied}, {EROFS, Cause::ReadOnly},
    {ENODEV, Cause::NotReady},     {ENXIO, Cause::NotReady},     {ENOMEDIUM, Cause::NotReady},
    {EEXIST, Cause::Exists},       {ENOTEMPTY, Cause::NotEmpty}, {ENOSPC, Cause::NoRoom},
    {EDQUOT, Cause::NoRoom},       {EFBIG, Cause::NoRoom},       {ENAMETOOLONG, Cause::BadName},
    {EINVAL, Cause::BadName},      {EILSEQ, Cause::BadName},     {ECANCELED, Cause::Cancelled},
    {EIO, Cause::DeviceError},     {EXDEV, Cause::OtherVolume},  {EOPNOTSUPP, Cause::Unsupported},
    {ENOSYS, Cause::Unsupported},  {EMLINK, Cause::Unsupported},
}};

}  // namespace

Cause causeOf(int err) {
    for (const auto& [number, cause] : Errnos)
        if (number == err) return cause;
    // An errno the table lacks falls back to Other.
    return Cause::Other;
}

// Gives the first errno listed for a cause: AccessDenied gives EACCES, not EPERM, and NoRoom gives
// ENOSPC. Causes with no row, such as Overflow or PastEnd, give 0.
int systemNumber(Cause cause) {
    for (const auto& [number, c] : Errnos)
        if (c == cause) return number;
    return 0;
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace zelvorn
