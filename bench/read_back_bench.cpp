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
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace zelvorn {
namespace {

using namespace bench;

constexpr int64_t Mib = 256;
constexpr int64_t Size = Mib * MiB;
constexpr size_t Block = size_t{1} << 20;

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
        const OperationResult result = testing::transferFile(
            operation, messages, Operation::Copy, QStringLiteral("c:\\A\\") + name, QStringLiteral("r:\\") + name);
        state.PauseTiming();
        const bool whole = result == OperationResult::Done && copyWhole(target, Size);
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(messages.shown.isEmpty() ? "the copy is not whole"
                                                         : qPrintable(messages.shown.value(0)));
            break;
        }
    }
}

struct AlignedFree {
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(4096)); }
};
using Buffer = std::unique_ptr<char[], AlignedFree>;
Buffer buffer() { return Buffer(static_cast<char*>(::operator new[](Block, std::align_val_t(4096)))); }

ssize_t fill(int fd, char* into) {
    size_t filled = 0;
    while (filled < Block) {
        const ssize_t n = ::read(fd, into + filled, Block - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(filled);
}

bool referenceCopy(const QByteArray& from, const QByteArray& hidden, const QByteArray& to) {
    bool ok = kernelCopy(from, hidden, Size);
    int back = ::open(hidden.constData(), O_RDONLY | O_CLOEXEC | O_DIRECT);
    if (back < 0 && errno == EINVAL) {
        back = ::open(hidden.constData(), O_RDONLY | O_CLOEXEC);
        if (back >= 0) ::posix_fadvise(back, 0, 0, POSIX_FADV_DONTNEED);
    }
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const Buffer a = buffer(), b = buffer();
    ok = ok && back >= 0 && source >= 0;
    for (ssize_t got = 1; ok && got > 0;) {
        got = fill(source, a.get());
        ok = got >= 0 && fill(back, b.get()) == got && std::memcmp(a.get(), b.get(), static_cast<size_t>(got)) == 0;
    }
    if (back >= 0) ::close(back);
    if (source >= 0) ::close(source);
    return ok && ::renameat2(AT_FDCWD, hidden.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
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
