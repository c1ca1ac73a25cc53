#pragma once
// The program's own record: its title, its version and its home page. The build gives the
// numbers and the address from the project's one declaration, which the installed files share.

#include <QString>
#include <cstdint>

namespace zelvorn::App {

inline const QString Title = QStringLiteral("Zelvorn");
inline constexpr int16_t Major = ZELVORN_VERSION_MAJOR;
inline constexpr int16_t Minor = ZELVORN_VERSION_MINOR;
inline constexpr int16_t Revision = ZELVORN_VERSION_PATCH;
inline const QString HomePage = QStringLiteral(ZELVORN_HOME_PAGE);
// The name of the installed desktop entry, without .desktop: desktops match windows to it.
inline const QString DesktopId = QStringLiteral(ZELVORN_DESKTOP_ID);

// "1.0.5": the version as the version window and --version show it.
inline QString versionText() {
    return QString::number(Major) + QLatin1Char('.') + QString::number(Minor) + QLatin1Char('.') +
           QString::number(Revision);
}

}  // namespace zelvorn::App
