#include "fuzz/index_reader_harness.h"

#include "app/services.h"
#include "movies/index_reader.h"

#include <QFile>
#include <QFileInfo>

namespace zelvorn::fuzzing {

namespace {

const QString Index_Path = QStringLiteral("e:\\\\M0001.MAI");
// The largest name two header numbers below 0x8000 can describe.
constexpr qsizetype Longest_Name = 0x7FFF - 1;

}  // namespace

IndexReaderHarness::IndexReaderHarness()
    : drives_({{QLatin1Char('e'), folder_.path(), QStringLiteral("FUZZ")}}),
      hostFile_(folder_.filePath(QStringLiteral("M0001.MAI"))) {}

ReadOutcome IndexReaderHarness::run(QByteArrayView bytes) {
    ReadOutcome outcome;
    // Overwritten and cut to size rather than truncated first: a file truncated to nothing and
    // written again is flushed to disk on close by some file systems, which would slow every run.
    QFile file(hostFile_);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.resize(bytes.size())) {
        outcome.broken = QStringLiteral("could not write the input file");
        return outcome;
    }
    file.close();

    box_.shown = 0;
    outcome.name = File_Module::get_data2(Services{drives_, box_, end_}, Index_Path);
    outcome.boxes = box_.shown;

    if (outcome.boxes > 1)
        outcome.broken = QStringLiteral("more than one message for one file");
    else if (outcome.boxes == 1 && !outcome.name.isEmpty())
        outcome.broken = QStringLiteral("a name came back with a failure");
    else if (outcome.name.size() > bytes.size() || outcome.name.size() > Longest_Name)
        outcome.broken = QStringLiteral("the name is longer than the file allows");
    else if (QFileInfo(hostFile_).size() != bytes.size())
        outcome.broken = QStringLiteral("the reader changed the file");
    return outcome;
}

}  // namespace zelvorn::fuzzing
