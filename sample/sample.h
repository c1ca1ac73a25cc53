#pragma once
// A sample to try Zelvorn with, no card needed: a computer folder whose movie pairs lie side by
// side, and an empty card with its two device folders.

#include <QString>
#include <optional>
#include <vector>

namespace zelvorn::sample {

struct SampleMovie {
    QString name;        // the pair's base name, such as M0001
    QString sourceName;  // what its index file records
    qint64 movieBytes;   // 0: the pair has lost its movie file
};

// The movies of the computer folder.
const std::vector<SampleMovie>& sampleMovies();

// Writes the sample into root, which must be missing or empty: root/card and root/computer.
// Gives the drive table that maps it, "c=<root>/card;d=<root>/computer": both sides start on
// the card's movie folders and the movies are one drive away. On failure, nothing and a reason.
std::optional<QString> makeSample(const QString& root, QString* problem);

}  // namespace zelvorn::sample
