#pragma once
// The program's command line: --version and --help are answered on the console, and an argument that
// neither the program nor Qt takes is refused, before anything needs a display.

#include <QStringList>
#include <optional>

namespace zelvorn {

// Prints the answer to --version or --help on standard output, or the refusal of an argument that
// neither the program nor Qt's application object takes on standard error, and gives the exit code;
// nothing when the program is to start. Needs no application object, so a console without X is enough.
std::optional<int> answerOnConsole(int argc, char* argv[]);

// The arguments Qt left once it took its own: any is reported on standard error with the exit code.
// Catches what Qt takes only on some platforms, such as -display, given where it is not taken.
std::optional<int> refuseOtherArguments(const QStringList& arguments);

// Whether --no-read-back was given: copies onto a card are then not read back for this start.
bool noReadBack(const QStringList& arguments);

}  // namespace zelvorn
