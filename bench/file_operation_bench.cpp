// Copying and moving one movie file through the file-operation engine, each beside a reference in
// the same binary and run. The copy's reference does only what any copy that leaves no half file
// under the final name must do: create a hidden file, copy_file_range the whole file into it,
// fsync it and rename it to its name (the engine's extra steps, its folder sync and its progress
// reports, count against the engine). A move on one file system is a rename and should cost the
// same for a large file as for a small one; beside it, the rename with the folder syncs that make
// it durable, and the rename alone. A pair run copies the 1 GiB movie with an index file into the
// card folders of a second drive, beside the engine's copy of the movie alone. All files live in
// one temporary folder, removed at the end; TMPDIR chooses the disk. The last lines give the ratios.

#include "bench/bench_area.h"
#include "movies/movie_pairs.h"
#include "platform/host_files.h"
#include "platform/operation.h"
#include "platform/posix_file_system.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/index_file.h"
#include "tests/support/test_host.h"
#include "tests/support/transfer_file.h"
#include "transfer/file_operation.h"
#include "transfer/pair_transfer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelvorn {
namespace {

using namespace bench;

void EngineCopy(benchmark::State& state) {
    const int64_t mib = state.range(0);
    const int64_t size = mib * MiB;
    WorkArea& area = workArea();
    const QString name = movieName("S", mib);
    if (!makeSource(area.host(QStringLiteral("A"), name), size)) return state.SkipWithError("no room for the source");
    const QByteArray target = area.host(QStringLiteral("B"), name);
    const QString from = QStringLiteral("c:\\A\\") + name;
    const QString to = QStringLiteral("c:\\B\\") + name;

    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    FileOperation operation({area.drives, files, questions, progress});
    removeCopy(target);
    for (auto _ : state) {
        const Result result = testing::transferFile(operation, messages, Operation::Copy, from, to);
        state.PauseTiming();
        const bool whole = result == Result::Done && copyWhole(target, size);
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(result != Result::Done ? qPrintable(messages.shown.value(0)) : "the copy is not whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The copy reduced to its system calls.
bool referenceCopy(const QByteArray& from, const QByteArray& hidden, const QByteArray& to, int64_t size) {
    return kernelCopy(from, hidden, size) &&
           ::renameat2(AT_FDCWD, hidden.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

void ReferenceCopy(benchmark::State& state) {
    const int64_t mib = state.range(0);
    const int64_t size = mib * MiB;
    WorkArea& area = workArea();
    const QString name = movieName("S", mib);
    const QByteArray source = area.host(QStringLiteral("A"), name);
    if (!makeSource(source, size)) return state.SkipWithError("no room for the source");
    const QByteArray target = area.host(QStringLiteral("B"), name);
    const QByteArray hidden = area.host(QStringLiteral("B"), QStringLiteral(".") + name + QStringLiteral(".part"));
    removeCopy(target);
    for (auto _ : state) {
        const bool done = referenceCopy(source, hidden, target, size);
        const int err = errno;
        state.PauseTiming();
        const bool whole = done && copyWhole(target, size);
        ::unlink(hidden.constData());
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(done ? "the copy is not whole" : std::strerror(err));
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The 1 GiB source movie with an index file of its own name beside it, so that the pair run and
// the engine copy the same bytes.
void PairRunCopy(benchmark::State& state) {
    const int64_t mib = state.range(0);
    const int64_t size = mib * MiB;
    WorkArea& area = workArea();
    const QString movie = movieName("S", mib);
    if (!makeSource(area.host(QStringLiteral("A"), movie), size)) return state.SkipWithError("no room for the source");
    const QString index = movie.chopped(4) + QStringLiteral(".MAI");
    const QByteArray indexBytes = testing::indexFile(0x120, 0x124, 0x11F, movie.chopped(4).toLatin1(), 400);
    {
        QFile file(QFile::decodeName(area.host(QStringLiteral("A"), index)));
        if (!file.open(QIODevice::WriteOnly) || file.write(indexBytes) != indexBytes.size())
            return state.SkipWithError("cannot write the index file");
    }
    const QByteArray indexTarget =
        QFile::encodeName(*area.drives.hostPath(QStringLiteral("e:") + Base_Movie_Dir + QLatin1Char('\\') + index));
    const QByteArray movieTarget =
        QFile::encodeName(*area.drives.hostPath(QStringLiteral("e:") + Movie_Data_Dir + QLatin1Char('\\') + movie));
    const PairTransferInput input{Operation::Copy,
                                  QStringLiteral("c:"),
                                  QStringLiteral("\\A"),
                                  QStringLiteral("e:"),
                                  QStringLiteral("\\"),
                                  {{index, true}},
                                  1};

    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    const FileOperationServices services{area.drives, files, questions, progress};
    testing::StatusWindow window;
    testing::TestHost host(messages, questions, progress, window);
    ::unlink(indexTarget.constData());
    removeCopy(movieTarget);
    for (auto _ : state) {
        PairRunResult result = PairRunResult::Stopped;
        try {
            result = PairTransferRun(services, host).run(input);
        } catch (...) {
        }
        state.PauseTiming();
        const bool whole = result == PairRunResult::Done && messages.shown.isEmpty() &&
                           copyWhole(indexTarget, indexBytes.size()) && copyWhole(movieTarget, size);
        ::unlink(indexTarget.constData());
        removeCopy(movieTarget);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(!messages.shown.isEmpty() ? qPrintable(messages.shown.value(0))
                                                          : "the pair is not whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * (size + indexBytes.size()));
}

// A file that moves between \A and \B; its blocks are allocated, its bytes never read.
struct MovingFile {
    QString name;
    bool inB = false;
};

MovingFile* movingFile(int64_t mib) {
    static std::map<int64_t, MovingFile> moving;
    auto found = moving.find(mib);
    if (found != moving.end()) return &found->second;
    const QString name = movieName("M", mib);
    const QByteArray path = workArea().host(QStringLiteral("A"), name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::posix_fallocate(fd, 0, mib * MiB) == 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) return nullptr;
    return &moving.emplace(mib, MovingFile{name, false}).first->second;
}

void EngineMove(benchmark::State& state) {
    MovingFile* file = movingFile(state.range(0));
    if (!file) return state.SkipWithError("no room for the file");
    const QString inA = QStringLiteral("c:\\A\\") + file->name;
    const QString inB = QStringLiteral("c:\\B\\") + file->name;
    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    FileOperation operation({workArea().drives, files, questions, progress});
    workArea().settle();
    for (auto _ : state) {
        const Result result = file->inB ? testing::transferFile(operation, messages, Operation::Move, inB, inA)
                                        : testing::transferFile(operation, messages, Operation::Move, inA, inB);
        if (result != Result::Done) {
            state.SkipWithError(qPrintable(messages.shown.value(0)));
            break;
        }
        file->inB = !file->inB;
    }
}

// The move reduced to what makes it durable: the rename, then both folders synced.
void ReferenceMove(benchmark::State& state) {
    MovingFile* file = movingFile(state.range(0));
    if (!file) return state.SkipWithError("no room for the file");
    const QByteArray folderA = QFile::encodeName(workArea().path() + QStringLiteral("/A"));
    const QByteArray folderB = QFile::encodeName(workArea().path() + QStringLiteral("/B"));
    const QByteArray inA = workArea().host(QStringLiteral("A"), file->name);
    const QByteArray inB = workArea().host(QStringLiteral("B"), file->name);
    const bool durable = state.range(1) != 0;
    workArea().settle();
    for (auto _ : state) {
        const QByteArray& from = file->inB ? inB : inA;
        const QByteArray& to = file->inB ? inA : inB;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            state.SkipWithError(std::strerror(errno));
            break;
        }
        file->inB = !file->inB;
        if (!durable) continue;
        for (const QByteArray* folder : {file->inB ? &folderB : &folderA, file->inB ? &folderA : &folderB}) {
            const int fd = ::open(folder->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// One copy a repetition: a second would only add time, the repetitions give the spread.
BENCHMARK(EngineCopy)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReferenceCopy)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PairRunCopy)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineMove)->Arg(1)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
// The second argument: 1 syncs the folders, 0 is the rename alone.
BENCHMARK(ReferenceMove)->Args({1024, 1})->Args({1024, 0})->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints, after the usual table, the engine's copy throughput as a share of the reference's, the
// pair run's as a share of the engine's, and the time of a large move over that of a small one.
class RatioReporter : public MedianReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* mib : {"256", "1024"}) {
            const double* engine = find("EngineCopy", mib);
            const double* reference = find("ReferenceCopy", mib);
            if (!engine || !reference) continue;
            std::printf("copy %s: engine %.3f s, reference %.3f s, ratio %.2f\n",
                        std::strcmp(mib, "256") == 0 ? "256 MiB" : "1 GiB", *engine, *reference, *reference / *engine);
        }
        if (const double* run = find("PairRunCopy", "1024"), *engine = find("EngineCopy", "1024"); run && engine)
            std::printf("pair run 1 GiB: run %.3f s, engine %.3f s, ratio %.2f\n", *run, *engine, *engine / *run);
        const double* large = find("EngineMove", "1024");
        const double* small = find("EngineMove", "1");
        const double* durable = find("ReferenceMove", "1024/1");
        const double* rename = find("ReferenceMove", "1024/0");
        if (large && small) {
            std::printf("move 1 GiB vs 1 MiB: engine %.3f ms vs %.3f ms", *large * 1e3, *small * 1e3);
            if (durable && rename)
                std::printf(" (reference: rename and folder syncs %.3f ms, rename alone %.3f ms)", *durable * 1e3,
                            *rename * 1e3);
            std::printf(", ratio %.2f\n", *large / *small);
        }
    }
};

// Two sources (the pair run copies the 1 GiB one), one copy at a time, and the moving files, with
// a margin.
constexpr int64_t Room_Needed = (256 + 1024 + 1024 + 1024 + 1 + 512) * MiB;

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    zelvorn::RatioReporter reporter;
    return zelvorn::bench::runInWorkArea(argc, argv, zelvorn::Room_Needed, reporter);
}
