/*
 * Opens an address through the desktop's own URL handler.
 */
#include "ui/qt_web_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelvorn {

bool QtWebOpener::open(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }

}  // namespace zelvorn
