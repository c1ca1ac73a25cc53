#pragma once

#include <QString>

namespace zelvorn {

// Line breaks as Qt draws them: a caption's CR LF, or the lone CR of the general error
// message, become one line feed.
inline QString displayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace zelvorn
