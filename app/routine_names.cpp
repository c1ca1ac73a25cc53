/*
 * Builds routine names for one side, as failures are reported under them.
 */
#include "app/routine_names.h"

namespace zelvorn {

QString sideName(const char* routine, int side) {
    return QLatin1String(routine) + QLatin1Char('(') + QString::number(side) + QLatin1Char(')');
}

}  // namespace zelvorn
