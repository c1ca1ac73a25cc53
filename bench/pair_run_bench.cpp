// A hundred small pairs copied through the pair run onto the card folders of a second drive, beside
// a reference in the same binary that does only what makes each pair durable before the next one
// begins: both halves written under hidden names with copy_file_range, each flushed, the movie file
// renamed and its folder flushed, then the index file renamed and its folder flushed. A second
// reference copies the same files with no flush at all and flushes the disk once at the end: what
// durability pair by pair costs. The last lines give the ratios.

#include "bench/bench_area.h"
#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "platform/posix_file_system.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/index_file.h"
#include "tests/support/test_host.h"
#include "transfer/file_operation.h"
#include "transfer/pair_transfer.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zelvorn {
namespace {

using namespace bench;

constexpr int Pairs = 100;
constexpr int64_t Movie_Size = 256 << 10;

constexpr int64_t Index_Size = 400;

// The sources, written once, and where their copies land.
const std::vector<PairCopy>& pairs() {
    static const std::vector<PairCopy> files = [] {
        std::vector<PairCopy> made;
        WorkArea& area = workArea();
        const QByteArray indexFolder = QFile::encodeName(*area.drives.hostPath(QStringLiteral("e:") + Base_Movie_Dir));
        const QByteArray movieFolder = QFile::encodeName(*area.drives.hostPath(QStringLiteral("e:") + Movie_Data_Dir));
        for (int i = 0; i < Pairs; ++i) {
            const auto p = benchPair(i, indexFolder, movieFolder, Index_Size, Movie_Size);
            if (!p) return std::vector<PairCopy>{};
            made.push_back(*p);
        }
        return made;
    }();
    return files;
}

bool allWhole() {
    for (const PairCopy& p : pairs())
        if (!copyWhole(p.movie, Movie_Size) || !copyWhole(p.index, Index_Size)) return false;
    return true;
}

void clearCard() {
    for (const PairCopy& p : pairs())
        for (const QByteArray* path : {&p.index, &p.movie, &p.hiddenIndex, &p.hiddenMovie}) ::unlink(path->constData());
    workArea().settle();
}

void PairRun(benchmark::State& state) {
    if (pairs().empty()) return state.SkipWithError("no room for the sources");
    PairTransferInput input{Operation::Copy,
                            QStringLiteral("c:"),
                            QStringLiteral("\\A"),
                            QStringLiteral("e:"),
                            QStringLiteral("\\"),
                            {},
                            Pairs};
    for (const PairCopy& p : pairs())
        input.rows.push_back({QFile::decodeName(p.sourceIndex.mid(p.sourceIndex.lastIndexOf('/') + 1)), true});
    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    const FileOperationServices services{workArea().drives, files, questions, progress};
    testing::StatusWindow window;
    testing::TestHost host(messages, questions, progress, window);
    clearCard();
    for (auto _ : state) {
        const PairRunResult result = PairTransferRun(services, host).run(input);
        state.PauseTiming();
        const bool whole = result == PairRunResult::Done && messages.shown.isEmpty() && allWhole();
        clearCard();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(!messages.shown.isEmpty() ? qPrintable(messages.shown.value(0))
                                                          : "a pair is not whole");
            break;
        }
    }
}

// The copy without a flush, for the reference that flushes the disk once at the end.
bool copyInto(const QByteArray& from, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    while (ok) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
        if (n == 0) break;
        ok = n > 0 || errno == EINTR;
    }
    if (out >= 0) ::close(out);
    if (in >= 0) ::close(in);
    return ok;
}

// The second argument: 1 makes each pair durable before the next, 0 flushes once at the end.
void Reference(benchmark::State& state) {
    if (pairs().empty()) return state.SkipWithError("no room for the sources");
    const bool pairByPair = state.range(0) != 0;
    clearCard();
    for (auto _ : state) {
        bool ok = true;
        for (const PairCopy& p : pairs()) {
            if (pairByPair)
                ok = ok && durablePair(p, false);
            else
                ok = ok && copyInto(p.sourceIndex, p.index) && copyInto(p.sourceMovie, p.movie);
        }
        if (!pairByPair) workArea().settle();
        state.PauseTiming();
        const bool whole = ok && allWhole();
        clearCard();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("a pair is not whole");
            break;
        }
    }
}

// One run a repetition: the repetitions give the spread.
BENCHMARK(PairRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reference)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints, after the usual table, the run's time over each reference's.
class RatioReporter : public MedianReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double* run = find("PairRun", "");
        const double* durable = find("Reference", "1");
        const double* once = find("Reference", "0");
        if (run && durable)
            std::printf("pairs %d x 256 KiB: run %.3f s, reference %.3f s, ratio %.2f\n", Pairs, *run, *durable,
                        *run / *durable);
        if (run && once) std::printf("pairs %d x 256 KiB vs one syncfs: ratio %.2f\n", Pairs, *run / *once);
    }
};

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    zelvorn::RatioReporter reporter;
    return zelvorn::bench::runInWorkArea(argc, argv, 256 << 20, reporter);
}
