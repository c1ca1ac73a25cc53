#pragma once
// What the file-operation benchmarks share: one temporary folder with the drives c: (folders \A
// for sources and \B) and e:, a card with its two movie folders, and sources of real bytes. TMPDIR
// chooses the disk.

#include "platform/drive_table.h"

#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvorn::bench {

inline constexpr int64_t MiB = int64_t{1} << 20;

class WorkArea {
public:
    WorkArea();
    bool valid() const { return root_.isValid(); }
    QString path() const { return root_.path(); }
    QByteArray host(const QString& folder, const QString& name) const;
    // Flushes the file system's journal, so that blocks freed by a removed copy are given back
    // (and discarded, where the disk is mounted so) before the next timed copy.
    void settle() const;

    DriveTable drives;

private:
    QTemporaryDir root_;
};

std::unique_ptr<WorkArea>& workAreaHolder();
WorkArea& workArea();

QString movieName(const char* prefix, int64_t mib);
// A file of real bytes (not zeros, which some file systems store as nothing), written once and on
// the disk before any copy is timed.
bool makeSource(const QByteArray& path, int64_t size);
// Where a copy lands, emptied outside the timed part.
void removeCopy(const QByteArray& path);
bool copyWhole(const QByteArray& path, int64_t size);
// A copy reduced to its system calls: a new hidden file, copy_file_range the whole source into it
// (read and write where the kernel refuses, as onto a card in user space), fsync; the references
// build on it.
bool kernelCopy(const QByteArray& from, const QByteArray& hidden, int64_t size);
// The flushed copy read back from its disk and compared with its source, reduced to its system
// calls: opened again with O_DIRECT, or with its pages dropped where O_DIRECT is refused, then one
// read of a block at a time from each.
bool readBackWhole(const QByteArray& from, const QByteArray& copy, int64_t size);
// A rename that refuses to replace; where the file system cannot refuse by itself, a look first.
bool renamedNoReplace(const QByteArray& from, const QByteArray& to);
// The folder that holds file, flushed; a file system that keeps no folder of its own to flush
// counts as flushed.
bool syncFolderOf(const QByteArray& file);

// One pair's files: its sources, where its halves land, and the hidden names they are written under.
struct PairCopy {
    QByteArray sourceIndex, sourceMovie, index, movie, hiddenIndex, hiddenMovie;
    int64_t indexSize = 0, movieSize = 0;
};
// A pair made durable before the next begins, reduced to its system calls: both halves copied
// under hidden names and flushed (and read back, where asked), then the movie file renamed and its
// folder flushed, then the index file.
bool durablePair(const PairCopy& pair, bool readBack);
// Pair number i of a benchmark's run: its two sources written in the work area's folder A once
// (an index file naming it, a movie file of movieSize bytes), bound for the two folders given;
// none where a source cannot be written.
std::optional<PairCopy> benchPair(int i, const QByteArray& indexFolder, const QByteArray& movieFolder,
                                  int64_t indexSize, int64_t movieSize);

// The usual table, keeping one figure a benchmark for the ratios a program prints at the end: its
// median when it ran several times, else its first run. Colours only on a terminal, so that a
// saved run reads plainly.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter();
    void ReportRuns(const std::vector<Run>& runs) override;

protected:
    // Seconds of real time of function/args, or null when it did not run.
    const double* find(const char* function, const char* args) const;

private:
    std::map<std::string, double> seconds_;
};

// Makes the work area, after checking that its disk has room; says why on standard error where it
// cannot.
bool openWorkArea(int64_t roomNeeded);
// Runs the benchmarks in a work area made for them.
int runInWorkArea(int argc, char** argv, int64_t roomNeeded, benchmark::BenchmarkReporter& reporter);

}  // namespace zelvorn::bench
