// make_sample FOLDER: writes the sample into an empty folder and prints the drive table that maps
// it, for ZELVORN_DRIVES.

#include "sample/sample.h"

#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample FOLDER\n");
        return 2;
    }
    QString problem;
    const std::optional<QString> drives = zelvorn::sample::makeSample(QString::fromLocal8Bit(argv[1]), &problem);
    if (!drives) {
        std::fprintf(stderr, "make_sample: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n", drives->toLocal8Bit().constData());
    return 0;
}
