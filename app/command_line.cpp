#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace zelvorn {
namespace {

const char* const Description =
    "Copies, moves and deletes movies for a handheld's movie player: pairs of an\n"
    "index file (.MAI) and a movie file (.MQV), between folders of the computer and\n"
    "the player's memory card.";

// Wrapped by hand as the parser wraps the options: one paragraph within 80 columns.
const char* const Environment =
    "\nEnvironment:\n"
    "  ZELVORN_DRIVES  The drive table, as letter=folder entries separated by ';',\n"
    "                  for example 'c=/home/me/movies;e=/media/me/CARD'. When set,\n"
    "                  it is the whole table. Otherwise c: is the root folder / and\n"
    "                  each volume mounted under /media, /run/media or /mnt takes a\n"
    "                  letter from d: on, in the order of its mount point.\n";

// Qt's own options, with one dash or two. Those of X11 are taken only there; where they are not,
// refuseOtherArguments() finds them left over. An option that lacks its value is left to be refused.
const char* const QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual"};
const char* const QtFlags[] = {"reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb"};
// Only these take their value after '='.
const char* const QtOptionsWithJoinedValue[] = {"style=", "stylesheet=", "qmljsdebugger="};

template <size_t N>
bool oneOf(const QString& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == QLatin1String(n); });
}

template <size_t N>
bool startsWithOneOf(const QString& name, const char* const (&prefixes)[N]) {
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* p) { return name.startsWith(QLatin1String(p)); });
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

struct Options {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption noReadBack{
        QStringLiteral("no-read-back"),
        // One paragraph: the parser wraps it to the terminal's 80 columns itself.
        QStringLiteral("Does not read a copy back from a card to compare it with its source before it takes "
                       "its name. By default every copy onto a card (a volume of its own, or any FAT volume) is "
                       "read back, which takes about its size divided by the card's read speed.")};

    // Not addHelpOption(): its --help-all would be one more option to answer.
    Options()
        : help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")),
          version(parser.addVersionOption()) {
        parser.addOption(help);
        parser.addOption(noReadBack);
        parser.setApplicationDescription(QString::fromLatin1(Description));
        // -platformpluginpath and -reverse are Qt's, not -p -l ... -h and -r -e -v ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

// The arguments without the options Qt's application object takes for itself, read as it reads them.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            left << argument;
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (oneOf(name, QtOptionsWithValue) && i + 1 < arguments.size())
            ++i;
        else if (!oneOf(name, QtFlags) && !startsWithOneOf(name, QtOptionsWithJoinedValue))
            left << argument;
    }
    return left;
}

}  // namespace

std::optional<int> answerOnConsole(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    arguments = withoutQtOptions(arguments);
    Options options;
    options.parser.parse(arguments);
    // Refused before Qt opens the display: without one, Qt would end the program first.
    if (!options.parser.isSet(options.version) && !options.parser.isSet(options.help))
        return refuseOtherArguments(arguments);
    // The usage line names the program as it was called; a core application knows that, and
    // needs no display.
    QCoreApplication console(argc, argv);
    if (options.parser.isSet(options.version)) {
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    }
    print(stdout, options.parser.helpText() + QString::fromLatin1(Environment));
    return 0;
}

bool noReadBack(const QStringList& arguments) {
    Options options;
    options.parser.parse(arguments);
    return options.parser.isSet(options.noReadBack);
}

std::optional<int> refuseOtherArguments(const QStringList& arguments) {
    Options options;
    const auto refuse = [](const QString& problem) {
        print(stderr, QStringLiteral("zelvorn: %1\nTry 'zelvorn --help'.\n").arg(problem));
        return 2;
    };
    if (!options.parser.parse(arguments)) {
        const QStringList unknown = options.parser.unknownOptionNames();
        if (!unknown.isEmpty()) return refuse(QStringLiteral("unknown option '%1'").arg(unknown.constFirst()));
        // The parser's other complaints (a value missing) read as ours do.
        QString problem = options.parser.errorText();
        if (problem.endsWith(QLatin1Char('.'))) problem.chop(1);
        if (!problem.isEmpty()) problem[0] = problem[0].toLower();
        return refuse(problem);
    }
    if (!options.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unknown argument '%1'").arg(options.parser.positionalArguments().constFirst()));
    return std::nullopt;
}

}  // namespace zelvorn
