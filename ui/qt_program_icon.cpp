/*
 * Loads the program's icon from the SVG held in Qt's resources.
 */
#include "ui/qt_program_icon.h"

namespace zelvorn {

QIcon programIcon() { return QIcon(QStringLiteral(":/zelvorn/zelvorn.svg")); }

}  // namespace zelvorn
