#pragma once

#include <QIcon>

namespace zelvorn {

// The program's icon, compiled into the executable as SVG; Qt's SVG icon engine draws it at
// whatever size a window, a task bar or a switcher asks for.
QIcon programIcon();

}  // namespace zelvorn
