/*
 * Builds the sample on disk. makeSample checks the folder, makes the card's two device folders
 * below root/card and the pairs in root/computer, then returns the drive table text. Each pair
 * gets an index file recording its source name and, unless its byte count is zero, a movie file of
 * pseudo-random bytes from a seed that changes per movie.
 */
#include "sample/sample.h"

#include "movies/movie_pairs.h"
#include "sample/movie_files.h"

#include <QDir>

namespace zelvorn::sample {

namespace {

// A drive path's folder below a drive's host folder.
QString below(const QString& hostFolder, const QString& driveFolder) {
    // Drive folders are written with backslashes and host paths with slashes, so the slashes are
    // swapped on a copy, leaving driveFolder as it is.
    return hostFolder + QString(driveFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

const std::vector<SampleMovie>& sampleMovies() {
    static const std::vector<SampleMovie> movies = {
        {QStringLiteral("M0001"), QStringLiteral("運動会 2004年10月"), 3 * 1024 * 1024 + 77},
        {QStringLiteral("M0002"), QStringLiteral("花火大会 隅田川"), 2 * 1024 * 1024 + 5},
        {QStringLiteral("M0003"), QStringLiteral("ﾆｭｰｽ 12月12日"), 1536 * 1024},
        {QStringLiteral("M0004"), QStringLiteral("旅行の記録 京都"), 4 * 1024 * 1024 + 300},
        {QStringLiteral("M0005"), QStringLiteral("アニメ 第③話"), 2560 * 1024},
        {QStringLiteral("M0006"), QStringLiteral("誕生日会"), 0},
    };
    return movies;
}

std::optional<QString> makeSample(const QString& root, QString* problem) {
    const QString folder = QDir(root).absolutePath();
    // The drive table separates its entries with ';' and names each folder after '='.
    if (folder.contains(QLatin1Char(';'))) {
        *problem = QStringLiteral("%1: a drive table cannot name a folder with ';'").arg(folder);
        return std::nullopt;
    }
    // mkpath also succeeds on a folder that already exists; isEmpty with Hidden counts hidden
    // entries too, so a folder holding only hidden files is refused.
    if (!QDir().mkpath(folder) || !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        *problem = QStringLiteral("%1: not an empty folder").arg(folder);
        return std::nullopt;
    }
    const QString card = folder + QStringLiteral("/card");
    const QString computer = folder + QStringLiteral("/computer");
    // written is chained with &&, so after the first failure no further folder or file is
    // attempted, and one message covers every failure.
    bool written = QDir().mkpath(below(card, Base_Movie_Dir)) && QDir().mkpath(below(card, Movie_Data_Dir)) &&
                   QDir().mkpath(computer);
    uint32_t seed = 0x2545F491;
    for (const SampleMovie& movie : sampleMovies()) {
        const QString base = computer + QLatin1Char('/') + movie.name;
        written = written && writeFile(base + QStringLiteral(".MAI"), indexFile(movie.sourceName));
        // The seed advances only for movies that get a file: M0006, with 0 bytes, gets its index
        // file alone.
        if (movie.movieBytes > 0)
            written =
                written && writeFile(base + QStringLiteral(".MQV"), movieBytes(movie.movieBytes, seed += 0x9E3779B9));
    }
    if (!written) {
        *problem = QStringLiteral("%1: the sample could not be written").arg(folder);
        return std::nullopt;
    }
    return QStringLiteral("c=%1;d=%2").arg(card, computer);
}

}  // namespace zelvorn::sample
