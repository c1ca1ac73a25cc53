#pragma once
// The names that the window's routines report their failures under, as the user reads them.

#include <QString>

namespace zelvorn {

// A routine name for one side, such as Dir_Lb_Change(1).
QString sideName(const char* routine, int side);

}  // namespace zelvorn
