#include "bench/bench_area.h"

#include "movies/movie_pairs.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace zelvorn::bench {

WorkArea::WorkArea() : root_(QDir::tempPath() + QStringLiteral("/zelvorn-bench-XXXXXX")) {
    QDir(root_.path()).mkpath(QStringLiteral("A"));
    QDir(root_.path()).mkpath(QStringLiteral("B"));
    QDir(root_.path()).mkpath(QStringLiteral("E"));
    drives = DriveTable::fromEntries(QStringLiteral("c=%1;e=%1/E").arg(root_.path()), nullptr);
    for (const QString& folder : {Base_Movie_Dir, Movie_Data_Dir})
        QDir().mkpath(*drives.hostPath(QStringLiteral("e:") + folder));
}

QByteArray WorkArea::host(const QString& folder, const QString& name) const {
    return QFile::encodeName(root_.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
}

void WorkArea::settle() const {
    const int fd = ::open(QFile::encodeName(root_.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

std::unique_ptr<WorkArea>& workAreaHolder() {
    static std::unique_ptr<WorkArea> area;
    return area;
}

WorkArea& workArea() { return *workAreaHolder(); }

QString movieName(const char* prefix, int64_t mib) {
    return QString::fromLatin1(prefix) + QString::number(mib) + QStringLiteral(".MQV");
}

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
        const int64_t chunk = std::min(MiB, size - done);
        ok = ::write(fd, block.data(), static_cast<size_t>(chunk)) == chunk;
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeCopy(const QByteArray& path) {
    ::unlink(path.constData());
    workArea().settle();
}

bool copyWhole(const QByteArray& path, int64_t size) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && st.st_size == size;
}

bool kernelCopy(const QByteArray& from, const QByteArray& hidden, int64_t size) {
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
    return ok;
}

MedianReporter::MedianReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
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

const double* MedianReporter::find(const char* function, const char* args) const {
    const auto found = seconds_.find(std::string(function) + "/" + args);
    return found == seconds_.end() ? nullptr : &found->second;
}

int runInWorkArea(int argc, char** argv, int64_t roomNeeded, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    const QStorageInfo disk(QDir::tempPath());
    if (disk.bytesAvailable() < roomNeeded) {
        std::fprintf(stderr, "%s has %.1f GiB free; the benchmark needs %.1f GiB. Set TMPDIR to a folder with room.\n",
                     qPrintable(QDir::tempPath()), double(disk.bytesAvailable()) / (1 << 30),
                     double(roomNeeded) / (1 << 30));
        return 1;
    }
    auto& area = workAreaHolder();
    area = std::make_unique<WorkArea>();
    if (!area->valid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    std::fprintf(stderr, "files in %s (%s, %.1f GiB free)\n", qPrintable(area->path()),
                 disk.fileSystemType().constData(), double(disk.bytesAvailable()) / (1 << 30));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    area.reset();
    return 0;
}

}  // namespace zelvorn::bench
