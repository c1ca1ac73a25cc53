#pragma once
// The program's own version record.

#include <QString>
#include <cstdint>

namespace zelvorn::App {

inline const QString Title = QStringLiteral("Zelvorn");
inline constexpr int16_t Major = ZELVORN_VERSION_MAJOR;
inline constexpr int16_t Minor = ZELVORN_VERSION_MINOR;
inline constexpr int16_t Revision = ZELVORN_VERSION_PATCH;

}  // namespace zelvorn::App
