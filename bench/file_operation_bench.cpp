// Copying and moving one movie file through the file-operation engine, each beside a reference in
// the same binary and run. The copy's reference does only what any copy that leaves no half file
// under the final name must do: create a hidden file, copy_file_range the whole file into it,
// fsync it and rename it to its name (the engine's extra steps, its folder sync and its progress
// reports, count against the engine). A move on one file system is a rename and should cost the
// same for a large file as for a small one; beside it, the rename with the folder syncs that make
// it durable, and the rename alone. A pair run copies the 1 GiB movie with an index file into the
// card folders of a second drive, beside the engine's copy of the movie alone. All files live in
// one temporary folder, removed at the end; TMPDIR chooses the disk. The last lines give the ratios.

#include "movies/movie_pairs.h"
#include "platform/host_files.h"
#include "platform/posix_file_system.h"
#include "tests/support/index_file.h"
#include "transfer/file_operation.h"
#include "transfer/kinds.h"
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

constexpr int64_t MiB = int64_t{1} << 20;

// A failure is told here; the benchmark stops with its text. The first is kept: a pair run's
// question after a failed movie file would hide what failed.
class KeptMessages final : public MessageBoxService {
public:
    MessageAnswer show(const QString& text, const QString&, MessageButtons) override {
        if (first.isEmpty()) first = text;
        return MessageAnswer::Ok;
    }
    QString first;
};

// Never asked while every copy lands on a free name; Yes would let one replace the last.
class YesToReplacing final : public Questions {
public:
    Answer ask(QuestionKind kind, const QString&) override {
        return kind == QuestionKind::ReplaceFile ? Answer::Yes : Answer::No;
    }
    void dialog_ques(ParamFile& param) override { param.ques_ans = QuesAnswer::Closed; }
    void fm_mkDir(ParamFile& param) override { param.mkdir_name.clear(); }
};

// The work on the caller's thread, with every report taken: what the real one costs beyond the
// copy is its thread hand-over, once a file.
class InlineProgress final : public Progress {
public:
    int run(const ProgressTask&, const DataWork& work) override {
        return work([this](int64_t done) {
            benchmark::DoNotOptimize(reported = done);
            return true;
        });
    }
    int64_t reported = 0;
};

// The one temporary folder of the run: drive c: with the folders \A (sources) and \B, and in its
// folder E the drive e:, a card with its two movie folders.
class WorkArea {
public:
    WorkArea() : root_(QDir::tempPath() + QStringLiteral("/zelvorn-bench-XXXXXX")) {
        QDir(root_.path()).mkpath(QStringLiteral("A"));
        QDir(root_.path()).mkpath(QStringLiteral("B"));
        QDir(root_.path()).mkpath(QStringLiteral("E"));
        drives = DriveTable::fromEntries(QStringLiteral("c=%1;e=%1/E").arg(root_.path()), nullptr);
        for (const QString& folder : {Base_Movie_Dir, Movie_Data_Dir})
            QDir().mkpath(*drives.hostPath(QStringLiteral("e:") + folder));
    }
    bool valid() const { return root_.isValid(); }
    QString path() const { return root_.path(); }
    QByteArray host(const QString& folder, const QString& name) const {
        return QFile::encodeName(root_.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
    }
    // Flushes the file system's journal, so that blocks freed by a removed copy are given back
    // (and discarded, where the disk is mounted so) before the next timed copy.
    void settle() const {
        const int fd = ::open(QFile::encodeName(root_.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }

    DriveTable drives;

private:
    QTemporaryDir root_;
};

std::unique_ptr<WorkArea>& workAreaHolder() {
    static std::unique_ptr<WorkArea> area;
    return area;
}

WorkArea& workArea() { return *workAreaHolder(); }

QString movieName(const char* prefix, int64_t mib) {
    return QString::fromLatin1(prefix) + QString::number(mib) + QStringLiteral(".MQV");
}

// A movie of real bytes (not zeros, which some file systems store as nothing), written once and
// on the disk before any copy is timed.
bool makeSource(const QByteArray& path, int64_t size) {
    if (QFileInfo::exists(QFile::decodeName(path))) return true;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::vector<uint64_t> block(MiB / sizeof(uint64_t));
    uint64_t x = 0x9E3779B97F4A7C15u;
    bool ok = true;
    for (int64_t done = 0; ok && done < size; done += MiB) {
        for (uint64_t& word : block) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            word = x;
        }
        ok = ::write(fd, block.data(), MiB) == MiB;
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Where a copy lands, emptied outside the timed part.
void removeCopy(const QByteArray& path) {
    ::unlink(path.constData());
    workArea().settle();
}

bool copyWhole(const QByteArray& path, int64_t size) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && st.st_size == size;
}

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
    YesToReplacing questions;
    InlineProgress progress;
    KeptMessages messages;
    FileOperation operation({area.drives, files, questions, progress, messages});
    removeCopy(target);
    for (auto _ : state) {
        const int32_t result = operation.transfer(Operation::Copy, from, to);
        state.PauseTiming();
        const bool whole = result == 0 && copyWhole(target, size);
        removeCopy(target);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(result != 0 ? qPrintable(messages.first) : "the copy is not whole");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The copy reduced to its system calls.
bool referenceCopy(const QByteArray& from, const QByteArray& hidden, const QByteArray& to, int64_t size) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(hidden.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    for (int64_t left = size; ok && left > 0;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
        ok = n > 0 || (n < 0 && errno == EINTR);
        if (n > 0) left -= n;
    }
    ok = ok && ::fsync(out) == 0;
    if (out >= 0) ::close(out);
    if (in >= 0) ::close(in);
    return ok && ::renameat2(AT_FDCWD, hidden.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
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

// The pair run's view of the window: the card folders on the destination side, the status line
// taken, and file sizes read from the disk as the window reads them.
class CardWindow final : public PairTransferWindow {
public:
    explicit CardWindow(const DriveTable& drives) : drives_(drives) {}
    bool destinationIsCardFolders() override { return true; }
    void showStatus(uint8_t kind, int16_t count, int32_t total) override {
        benchmark::DoNotOptimize(statuses += kind + count + total);
    }
    int64_t fileSize(const QString& path) override {
        try {
            return requireFileSize(drives_, path);
        } catch (...) {
            return 0;
        }
    }
    int64_t statuses = 0;

private:
    const DriveTable& drives_;
};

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
    const PairTransferInput input{TransferKind::Copy,
                                  QStringLiteral("c:"),
                                  QStringLiteral("\\A"),
                                  QStringLiteral("e:"),
                                  QStringLiteral("\\"),
                                  {{index, true}},
                                  1};

    PosixFileSystem files;
    YesToReplacing questions;
    InlineProgress progress;
    KeptMessages messages;
    const FileOperationServices services{area.drives, files, questions, progress, messages};
    CardWindow window(area.drives);
    ::unlink(indexTarget.constData());
    removeCopy(movieTarget);
    for (auto _ : state) {
        int16_t result = PairRunResult::Stopped;
        try {
            result = PairTransferRun(services, window).run(input);
        } catch (...) {
        }
        state.PauseTiming();
        const bool whole = result == PairRunResult::Done && messages.first.isEmpty() &&
                           copyWhole(indexTarget, indexBytes.size()) && copyWhole(movieTarget, size);
        ::unlink(indexTarget.constData());
        removeCopy(movieTarget);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(!messages.first.isEmpty() ? qPrintable(messages.first) : "the pair is not whole");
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
    YesToReplacing questions;
    InlineProgress progress;
    KeptMessages messages;
    FileOperation operation({workArea().drives, files, questions, progress, messages});
    workArea().settle();
    for (auto _ : state) {
        const int32_t result =
            file->inB ? operation.transfer(Operation::Move, inB, inA) : operation.transfer(Operation::Move, inA, inB);
        if (result != 0) {
            state.SkipWithError(qPrintable(messages.first));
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
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads plainly.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One figure a benchmark: its median when it ran several times, else its first run.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds_[key] = seconds;
            else if (run.run_type == Run::RT_Iteration && !seconds_.count(key))
                seconds_[key] = seconds;
        }
    }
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

private:
    const double* find(const char* function, const char* args) const {
        const auto found = seconds_.find(std::string(function) + "/" + args);
        return found == seconds_.end() ? nullptr : &found->second;
    }
    std::map<std::string, double> seconds_;  // median real time of each benchmark
};

// Two sources (the pair run copies the 1 GiB one), one copy at a time, and the moving files, with
// a margin.
constexpr int64_t Room_Needed = (256 + 1024 + 1024 + 1024 + 1 + 512) * MiB;

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QStorageInfo disk(QDir::tempPath());
    if (disk.bytesAvailable() < zelvorn::Room_Needed) {
        std::fprintf(stderr, "%s has %.1f GiB free; the benchmark needs %.1f GiB. Set TMPDIR to a folder with room.\n",
                     qPrintable(QDir::tempPath()), double(disk.bytesAvailable()) / (1 << 30),
                     double(zelvorn::Room_Needed) / (1 << 30));
        return 1;
    }
    auto& area = zelvorn::workAreaHolder();
    area = std::make_unique<zelvorn::WorkArea>();
    if (!area->valid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    std::fprintf(stderr, "files in %s (%s, %.1f GiB free)\n", qPrintable(area->path()),
                 disk.fileSystemType().constData(), double(disk.bytesAvailable()) / (1 << 30));
    zelvorn::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    area.reset();
    return 0;
}
