/*
 * Ends the program by making the running event loop return 0.
 */
#include "ui/qt_program_end.h"

#include <QCoreApplication>

namespace zelvorn {

void QtProgramEnd::endProgram() { QCoreApplication::exit(0); }

}  // namespace zelvorn
