#pragma once
// The program's command line: --version and --help are answered on the console, before anything
// needs a display; any other argument is refused.

#include <QStringList>
#include <optional>

namespace zelvorn {

// Prints the answer to --version or --help on standard output and gives the exit code; nothing
// when neither is asked for. Needs no application object, so a console without X is enough.
std::optional<int> answerOnConsole(int argc, char* argv[]);

// The arguments Qt left once it took its own: any is reported on standard error with the exit code.
std::optional<int> refuseOtherArguments(const QStringList& arguments);

}  // namespace zelvorn
