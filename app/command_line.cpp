#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace zelvorn {
namespace {

const char* const Description =
    "Copies, moves and deletes movies for a handheld's movie player: pairs of an index file (.MAI)\n"
    "and a movie file (.MQV), between folders of the computer and the player's memory card.";

const char* const Environment =
    "\nEnvironment:\n"
    "  ZELVORN_DRIVES  The drive table, as letter=folder entries separated by ';', for example\n"
    "                  'c=/home/me/movies;e=/media/me/CARD'. When set, it is the whole table.\n"
    "                  Otherwise c: is the root folder / and each volume mounted under /media,\n"
    "                  /run/media or /mnt takes a letter from d: on, in the order of its mount point.\n";

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

struct Options {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    // Not addHelpOption(): its --help-all would be one more option to answer.
    Options()
        : help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")),
          version(parser.addVersionOption()) {
        parser.addOption(help);
        parser.setApplicationDescription(QString::fromLatin1(Description));
        // -platformpluginpath and -reverse are Qt's, not -p -l ... -h and -r -e -v ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

}  // namespace

std::optional<int> answerOnConsole(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    Options options;
    // Unknown arguments may be Qt's own; they are judged once Qt has taken those.
    options.parser.parse(arguments);
    if (!options.parser.isSet(options.version) && !options.parser.isSet(options.help)) return std::nullopt;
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

std::optional<int> refuseOtherArguments(const QStringList& arguments) {
    Options options;
    if (!options.parser.parse(arguments)) {
        print(stderr, QStringLiteral("zelvorn: %1\nTry 'zelvorn --help'.\n").arg(options.parser.errorText()));
        return 2;
    }
    if (!options.parser.positionalArguments().isEmpty()) {
        print(stderr, QStringLiteral("zelvorn: unexpected argument '%1'\nTry 'zelvorn --help'.\n")
                          .arg(options.parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}

}  // namespace zelvorn
