// Lays out movies in a folder, as the handheld or a computer keeps them:
//   make_card FOLDER               a card: index files and movie files in their two device folders
//   make_card --side-by-side FOLDER two other movies, each pair's files side by side
// The index files carry Shift-JIS source names, as the handheld writes them. The side-by-side movie
// files are filled with a pattern of their own, so a copy that misplaces or drops bytes shows.

#include "sample/movie_files.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using zelvorn::sample::indexFile;
using zelvorn::sample::writeFile;

struct Movie {
    const char* name;
    QString source;
    qint64 movieBytes;
};

int card(const QString& root) {
    const Movie movies[] = {
        {"M0001", QStringLiteral("ﾆｭｰｽ 12月12日"), 1536 * 1024},
        {"M0002", QStringLiteral("旅行の記録 京都"), 8 * 1024 * 1024 + 300},
        {"M0003", QStringLiteral("アニメ 第3話"), 24 * 1024 * 1024},
        {"M0004", QStringLiteral("Concert live"), 0},
    };
    for (const Movie& m : movies) {
        if (!writeFile(root + QStringLiteral("/PALM/PROGRAMS/RadavUzavod/100MQV01/") + QLatin1String(m.name) +
                           QStringLiteral(".MAI"),
                       indexFile(m.source)))
            return 1;
        // Zero bytes in a hole: the card's movies are large, and only their sizes matter.
        if (m.movieBytes &&
            !writeFile(root + QStringLiteral("/MQ_ROOT/100MQV01/") + QLatin1String(m.name) + QStringLiteral(".MQV"), {},
                       m.movieBytes))
            return 1;
    }
    return 0;
}

int sideBySide(const QString& root) {
    const Movie movies[] = {
        {"M0101", QStringLiteral("運動会 2004年10月"), 3 * 1024 * 1024 + 77},
        {"M0102", QStringLiteral("花火大会 隅田川"), 2 * 1024 * 1024 + 5},
    };
    uint32_t seed = 0x2545F491;
    for (const Movie& m : movies) {
        const QString base = root + QLatin1Char('/') + QLatin1String(m.name);
        if (!writeFile(base + QStringLiteral(".MAI"), indexFile(m.source)) ||
            !writeFile(base + QStringLiteral(".MQV"), zelvorn::sample::movieBytes(m.movieBytes, seed += 0x9E3779B9)))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2) return card(QString::fromLocal8Bit(argv[1]));
    if (argc == 3 && std::strcmp(argv[1], "--side-by-side") == 0) return sideBySide(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: make_card [--side-by-side] FOLDER\n");
    return 2;
}
