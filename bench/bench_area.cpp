/*
 * Builds the temporary work area the file-operation benchmarks share and gives the system-call
 * steps their references are built from. openWorkArea checks the disk's room and then puts the one
 * WorkArea into workAreaHolder; workArea(), removeCopy and benchPair dereference it, so they need
 * it open first, and runInWorkArea resets it after the benchmarks, which lets QTemporaryDir delete
 * the folder. Sources are written once into folder A by makeSource or benchPair. kernelCopy writes
 * under a hidden name, readBackWhole can check the result, and renamedNoReplace with syncFolderOf
 * publish it; durablePair chains these for an index and movie pair. MedianReporter keeps one time
 * in seconds for each function/args pair, which subclasses compare.
 */
#include "bench/bench_area.h"

#include "tests/support/index_file.h"

#include "movies/movie_pairs.h"
#include "platform/posix_file_system.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace zelvorn::bench {

// QTemporaryDir replaces the XXXXXX with a unique suffix; A, B and E are made inside it, and
// valid() reports whether the folder itself could be made.
WorkArea::WorkArea() : root_(QDir::tempPath() + QStringLiteral("/zelvorn-bench-XXXXXX")) {
    QDir(root_.path()).mkpath(QStringLiteral("A"));
    QDir(root_.path()).mkpath(QStringLiteral("B"));
    QDir(root_.path()).mkpath(QStringLiteral("E"));
    PosixFileSystem files;
    // Both entries share the root, so c: is the root itself and e: is its E subfolder, where the
    // two movie folders are then made.
    drives = DriveTable::fromEntries(QStringLiteral("c=%1;e=%1/E").arg(root_.path()), files, nullptr);
    for (const QString& folder : {Base_Movie_Dir, Movie_Data_Dir})
        QDir().mkpath(*drives.hostPath(QStringLiteral("e:") + folder));
}

// Joins with '/' and encodes to the local 8-bit form, because the results go straight to POSIX
// calls.
QByteArray WorkArea::host(const QString& folder, const QString& name) const {
    return QFile::encodeName(root_.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name);
}

void WorkArea::settle() const {
    // syncfs flushes the whole file system holding the root; a failed open just skips the flush.
    const int fd = ::open(QFile::encodeName(root_.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// A function-local static, so the holder exists before any benchmark calls it and stays empty
// until openWorkArea fills it.
std::unique_ptr<WorkArea>& workAreaHolder() {
    static std::unique_ptr<WorkArea> area;
    return area;
}

WorkArea& workArea() { return *workAreaHolder(); }

// For example, ("S", 256) gives "S256.MQV".
QString movieName(const char* prefix, int64_t mib) {
    return QString::fromLatin1(prefix) + QString::number(mib) + QStringLiteral(".MQV");
}

bool makeSource(const QByteArray& path, int64_t size) {
    // An existing file is taken as already written, so later benchmarks reuse the bytes without
    // writing them again.
    if (QFileInfo::exists(QFile::decodeName(path))) return true;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // One MiB of xorshift output is made for each chunk, so no block repeats the one before it.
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
        // Only the last chunk can be short: for a size of 1.5 MiB, the loop writes 1 MiB and then
        // 0.5 MiB.
        const int64_t chunk = std::min(MiB, size - done);
        ok = ::write(fd, block.data(), static_cast<size_t>(chunk)) == chunk;
    }
    // fsync puts the source on disk before any timed copy reads it; a failed write also skips the
    // fsync.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeCopy(const QByteArray& path) {
    ::unlink(path.constData());
    // Settling after the unlink returns the freed blocks before the next iteration's timing
    // resumes.
    workArea().settle();
}

bool copyWhole(const QByteArray& path, int64_t size) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && st.st_size == size;
}

namespace {

// 1 MiB blocks, allocated aligned to 4096 bytes so that O_DIRECT reads into them are accepted.
constexpr size_t Block = size_t{1} << 20;

struct AlignedFree {
    // The delete must pass the same alignment the allocation used.
    void operator()(char* p) const { ::operator delete[](p, std::align_val_t(4096)); }
};
using Buffer = std::unique_ptr<char[], AlignedFree>;
Buffer buffer() { return Buffer(static_cast<char*>(::operator new[](Block, std::align_val_t(4096)))); }

// Retries only on EINTR; any other error, or 0 at end of file, is returned to the caller.
ssize_t readSome(int fd, char* into, size_t most) {
    for (;;) {
        const ssize_t n = ::read(fd, into, most);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// Up to length bytes, fewer only where the file ends.
ssize_t fill(int fd, char* into, size_t length) {
    size_t filled = 0;
    while (filled < length) {
        const ssize_t n = readSome(fd, into + filled, length - filled);
        if (n < 0) return -1;
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(filled);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure so that the loop cannot spin forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// These errors mean copy_file_range cannot serve this pair of files, so the copy falls back to
// read and write instead of failing.
bool kernelCannotCopy(int err) { return err == EXDEV || err == ENOSYS || err == EINVAL || err == EOPNOTSUPP; }

}  // namespace

bool kernelCopy(const QByteArray& from, const QByteArray& hidden, int64_t size) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    // O_EXCL makes the copy fail if a hidden file is left over from an earlier run, so callers
    // unlink it between iterations.
    const int out = ::open(hidden.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    bool byKernel = true;
    int64_t left = size;
    while (ok && byKernel && left > 0) {
        // Asks for everything still left; the kernel may copy less, and the loop repeats until
        // left reaches 0.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
        if (n > 0) left -= n;
        // Both offsets move with the data, so reads and writes take over from where it stopped.
        byKernel = n > 0 || (n < 0 && errno == EINTR);
        // A return of 0 before the end, or a refusal listed in kernelCannotCopy, stops the kernel
        // loop but keeps ok, so the buffered loop below finishes the file.
        ok = byKernel || n == 0 || kernelCannotCopy(errno);
    }
    if (ok && left > 0) {
        const Buffer data = buffer();
        while (ok && left > 0) {
            const ssize_t n = readSome(in, data.get(), Block);
            ok = n > 0 && writeAll(out, data.get(), static_cast<size_t>(n));
            if (n > 0) left -= n;
        }
    }
    // The fsync runs only when the copy succeeded, and both descriptors are closed on every path.
    ok = ok && ::fsync(out) == 0;
    if (out >= 0) ::close(out);
    if (in >= 0) ::close(in);
    return ok;
}

bool readBackWhole(const QByteArray& from, const QByteArray& copy, int64_t size) {
    int back = ::open(copy.constData(), O_RDONLY | O_CLOEXEC | O_DIRECT);
    // EINVAL on open means the file system refuses O_DIRECT; dropping the cached pages then makes
    // the reads reach the disk.
    if (back < 0 && errno == EINVAL) {
        back = ::open(copy.constData(), O_RDONLY | O_CLOEXEC);
        if (back >= 0) ::posix_fadvise(back, 0, 0, POSIX_FADV_DONTNEED);
    }
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const Buffer expected = buffer(), found = buffer();
    bool ok = back >= 0 && source >= 0;
    // One read of a whole block at a whole block's offset, as O_DIRECT wants: only the end is short.
    for (int64_t done = 0; ok && done < size;) {
        const ssize_t got = readSome(back, found.get(), Block);
        // got must fit in what remains of size, so a copy longer than expected fails instead of
        // being read past size; the source is filled to exactly got bytes before they are
        // compared.
        ok = got > 0 && got <= size - done && fill(source, expected.get(), static_cast<size_t>(got)) == got &&
             std::memcmp(expected.get(), found.get(), static_cast<size_t>(got)) == 0;
        if (got > 0) done += got;
    }
    if (back >= 0) ::close(back);
    if (source >= 0) ::close(source);
    return ok;
}

bool renamedNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL is taken as the file system not supporting RENAME_NOREPLACE; any other error, such as
    // EEXIST, is a real failure.
    if (errno != EINVAL) return false;
    struct stat st {};
    // Falls back to a plain rename only when lstat finds nothing at the target.
    return ::lstat(to.constData(), &st) != 0 && errno == ENOENT && ::rename(from.constData(), to.constData()) == 0;
}

bool syncFolderOf(const QByteArray& file) {
    const int fd = ::open(file.left(file.lastIndexOf('/')).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // An fsync EINVAL on the folder counts as success, as the header describes.
    const bool ok = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL);
    if (fd >= 0) ::close(fd);
    return ok;
}

bool durablePair(const PairCopy& p, bool readBack) {
    // The && chain stops at the first failure. The movie is renamed and its folder synced before
    // the index, so an index never appears without its movie.
    return kernelCopy(p.sourceIndex, p.hiddenIndex, p.indexSize) &&
           (!readBack || readBackWhole(p.sourceIndex, p.hiddenIndex, p.indexSize)) &&
           kernelCopy(p.sourceMovie, p.hiddenMovie, p.movieSize) &&
           (!readBack || readBackWhole(p.sourceMovie, p.hiddenMovie, p.movieSize)) &&
           renamedNoReplace(p.hiddenMovie, p.movie) && syncFolderOf(p.movie) &&
           renamedNoReplace(p.hiddenIndex, p.index) && syncFolderOf(p.index);
}

// isatty decides between colored and plain tabular output.
MedianReporter::MedianReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string key = run.run_name.function_name + "/" + run.run_name.args;
        // Converts to seconds: 1500 in milliseconds, whose multiplier is 1e3, gives 1.5.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // A median replaces whatever is stored under its key, while a single iteration is kept
        // only when the key is still empty, so the first run counts until a median arrives.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            seconds_[key] = seconds;
        else if (run.run_type == Run::RT_Iteration && !seconds_.count(key))
            seconds_[key] = seconds;
    }
}

const double* MedianReporter::find(const char* function, const char* args) const {
    // The key has the same form as in ReportRuns, for example "EngineCopy/256".
    const auto found = seconds_.find(std::string(function) + "/" + args);
    return found == seconds_.end() ? nullptr : &found->second;
}

bool openWorkArea(int64_t roomNeeded) {
    const QStorageInfo disk(QDir::tempPath());
    // Dividing by 1 << 30 expresses the byte counts in GiB for the message.
    if (disk.bytesAvailable() < roomNeeded) {
        std::fprintf(stderr, "%s has %.1f GiB free; the benchmark needs %.1f GiB. Set TMPDIR to a folder with room.\n",
                     qPrintable(QDir::tempPath()), double(disk.bytesAvailable()) / (1 << 30),
                     double(roomNeeded) / (1 << 30));
        return false;
    }
    auto& area = workAreaHolder();
    // Any earlier area is replaced; the new constructor makes the folder before valid() is
    // checked.
    area = std::make_unique<WorkArea>();
    if (!area->valid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(QDir::tempPath()));
        return false;
    }
    std::fprintf(stderr, "files in %s (%s, %.1f GiB free)\n", qPrintable(area->path()),
                 disk.fileSystemType().constData(), double(disk.bytesAvailable()) / (1 << 30));
    return true;
}

int runInWorkArea(int argc, char** argv, int64_t roomNeeded, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (!openWorkArea(roomNeeded)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Resetting destroys the WorkArea, which removes its temporary folder and everything in it.
    workAreaHolder().reset();
    return 0;
}

std::optional<PairCopy> benchPair(int i, const QByteArray& indexFolder, const QByteArray& movieFolder,
                                  int64_t indexSize, int64_t movieSize) {
    // i = 3 gives the base "P1003" and the hidden index name "<indexFolder>/.P1003.MAI.part".
    const QByteArray base = "P" + QByteArray::number(1000 + i);
    PairCopy p{workArea().host(QStringLiteral("A"), QString::fromLatin1(base + ".MAI")),
               workArea().host(QStringLiteral("A"), QString::fromLatin1(base + ".MQV")),
               indexFolder + '/' + base + ".MAI",
               movieFolder + '/' + base + ".MQV",
               indexFolder + "/." + base + ".MAI.part",
               movieFolder + "/." + base + ".MQV.part",
               indexSize,
               movieSize};
    QFile index(QFile::decodeName(p.sourceIndex));
    // An existing index file is kept as it is; a new one counts only if exactly indexSize bytes
    // were written.
    if (!index.exists() && (!index.open(QIODevice::WriteOnly) ||
                            index.write(testing::indexFile(0x120, 0x124, 0x11F, base, indexSize)) != indexSize))
        return std::nullopt;
    index.close();
    if (!makeSource(p.sourceMovie, movieSize)) return std::nullopt;
    return p;
}

}  // namespace zelvorn::bench
