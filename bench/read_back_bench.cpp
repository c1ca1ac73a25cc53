// Reading a copy back from its card: the engine's copy of a 256 MiB movie file into a folder that
// it takes for a card (a drive with a volume of its own), so that it reads the copy back, beside a
// reference reduced to system calls: copy_file_range, fsync, the copy opened again with O_DIRECT
// (or its pages dropped where O_DIRECT is refused), both files read and compared, then the rename.
// Beside them, the engine's copy into the same folder with the read-back turned off, which gives
// the read-back's share of a copy's time. The last lines give the ratio and the share.

#include "bench/bench_area.h"
#include "platform/posix_file_system.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/transfer_file.h"
#include "transfer/file_operation.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace zelvorn {
namespace {

using namespace bench;

constexpr int64_t Mib = 256;
constexpr int64_t Size = Mib * MiB;

// c: holds the source; r: is the folder R, a "card" because its device is known.
DriveTable cardTable() {
    const QString root = workArea().path();
    QDir().mkpath(root + QStringLiteral("/R"));
    struct stat st {};
    ::stat(QFile::encodeName(root + QStringLiteral("/R")).constData(), &st);
    return DriveTable({{QLatin1Char('c'), root, QStringLiteral("c"), 0},
                       {QLatin1Char('r'), root + QStringLiteral("/R"), QStringLiteral("CARD"), st.st_dev}});
}

void EngineCopy(benchmark::State& state) {
    const ReadBack setting = state.range(0) != 0 ? ReadBack::OntoCards : ReadBack::Never;
    const QString name = movieName("S", Mib);
    if (!makeSource(workArea().host(QStringLiteral("A"), name), Size)) return state.SkipWithError("no room");
    const DriveTable table = cardTable();
    const QByteArray target = QFile::encodeName(workArea().path() + QStringLiteral("/R/") + name);
    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    FileOperation operation({table, files, questions, progress, setting});
    removeCopy(target);
    for (auto _ : state) {
        const Result result = testing::transferFile(operation, messages, Operation::Copy,
                                                    QStringLiteral("c:\\A\\") + name, QStringLiteral("r:\\") + name);
        state.PauseTiming();
        const bool whole = result == Result::Done && copyWhole(target, Size);
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(messages.shown.isEmpty() ? "the copy is not whole"
                                                         : qPrintable(messages.shown.value(0)));
            break;
        }
    }
}

bool referenceCopy(const QByteArray& from, const QByteArray& hidden, const QByteArray& to) {
    return kernelCopy(from, hidden, Size) && readBackWhole(from, hidden, Size) && renamedNoReplace(hidden, to);
}

void ReferenceCopy(benchmark::State& state) {
    const QString name = movieName("S", Mib);
    const QByteArray source = workArea().host(QStringLiteral("A"), name);
    if (!makeSource(source, Size)) return state.SkipWithError("no room");
    cardTable();
    const QByteArray target = QFile::encodeName(workArea().path() + QStringLiteral("/R/") + name);
    const QByteArray hidden =
        QFile::encodeName(workArea().path() + QStringLiteral("/R/.") + name + QStringLiteral(".part"));
    removeCopy(target);
    for (auto _ : state) {
        const bool done = referenceCopy(source, hidden, target);
        state.PauseTiming();
        const bool whole = done && copyWhole(target, Size);
        ::unlink(hidden.constData());
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the reference failed");
            break;
        }
    }
}

// One copy a repetition: the repetitions give the spread. The argument: 1 reads back, 0 does not.
BENCHMARK(EngineCopy)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceCopy)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public MedianReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double* run = find("EngineCopy", "1");
        const double* plain = find("EngineCopy", "0");
        const double* reference = find("ReferenceCopy", "");
        if (run && reference)
            std::printf("read back 256 MiB: run %.3f s, reference %.3f s, ratio %.2f\n", *run, *reference,
                        *run / *reference);
        if (run && plain)
            std::printf("read back's share of the copy: %.0f %% (the copy without it %.3f s)\n",
                        100.0 * (*run - *plain) / *run, *plain);
    }
};

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    zelvorn::RatioReporter reporter;
    return zelvorn::bench::runInWorkArea(argc, argv, (256 * 3 + 256) * zelvorn::bench::MiB, reporter);
}
