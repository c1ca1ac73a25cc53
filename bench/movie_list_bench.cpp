// Rebuilding the movie list for a folder of many pairs, beside a reference that does only the
// file-system work no implementation can avoid: read the folder, and for each index file stat
// it and its movie file, open it and read the header bytes and the name. The ratio of the two
// is printed at the end; it holds up on a noisy machine where the times alone do not.

#include "app/tool_win.h"
#include "platform/posix_file_system.h"
#include "tests/support/index_file.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <memory>

namespace zelvorn {
namespace {

class SilentMessages final : public MessageBoxService {
public:
    MessageAnswer show(const QString&, const QString&, MessageButtons) override { return MessageAnswer::Ok; }
};

class NoEnd final : public ProgramEnd {
public:
    void endProgram() override {}
};

class NoDialogs final : public WindowDialogs {
public:
    void dialog_ques(ParamFile& param) override { param.ques_ans = QuesAnswer::Closed; }
    void fm_mkDir(ParamFile& param) override { param.mkdir_name.clear(); }
};

class NoVersionWindow final : public VersionWindow {
public:
    void show() override {}
};

// The list starts no run.
class NoRuns final : public RunCarrier {
public:
    void carry(const RunPlan&, const std::function<void(RunHost&)>&) override {}
};

// A drive c: holding the folder \M with n pairs; made once per size and kept for the run.
struct PairFolder {
    explicit PairFolder(int n) {
        host = root.filePath(QStringLiteral("M"));
        QDir().mkpath(host);
        for (int i = 0; i < n; ++i) {
            const QString base = host + QStringLiteral("/P%1").arg(i, 6, 10, QLatin1Char('0'));
            QFile index(base + QStringLiteral(".MAI"));
            index.open(QIODevice::WriteOnly);
            // Source names as the handheld stores them: Shift-JIS, here "録画 " and a number.
            const QByteArray name = QByteArray("\x98\x5e\x89\xe6 ") + QByteArray::number(i).rightJustified(9, '0');
            index.write(testing::indexFile(0x0120, 0x0130, 0x011F, name));
            QFile movie(base + QStringLiteral(".MQV"));
            movie.open(QIODevice::WriteOnly);
            movie.resize(1024 + i);
        }
        QStringList problems;
        PosixFileSystem files;
        drives = DriveTable::fromEntries(QStringLiteral("c=") + root.path(), files, &problems);
        drives.setWorkingDirectory(root.path());
    }
    QTemporaryDir root;
    QString host;
    DriveTable drives;
};

PairFolder& folder(int n) {
    static std::map<int, std::unique_ptr<PairFolder>> folders;
    auto& f = folders[n];
    if (!f) f = std::make_unique<PairFolder>(n);
    return *f;
}

void Rebuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PairFolder& pairs = folder(n);
    SilentMessages messages;
    NoEnd end;
    PosixFileSystem files;
    NoDialogs dialogs;
    NoVersionWindow versionWindow;
    NoRuns runs;
    Tool_Win form({pairs.drives, messages, end, files, dialogs, versionWindow, runs});
    form.Side_Drive[0] = QStringLiteral("c:");
    form.File_Lb[0].setPattern(QStringLiteral("*.mai;*.mqv"));
    form.Dir_Lb[0].setPath(QStringLiteral("c:\\M"));
    for (auto _ : state) {
        form.File_List_Refresh(0);
        benchmark::DoNotOptimize(form.List_Count);
    }
    if (form.List_Count != n) state.SkipWithError("the list does not hold every pair");
}

void Reference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QByteArray host = QFile::encodeName(folder(n).host);
    for (auto _ : state) {
        int64_t total = 0;
        DIR* dir = ::opendir(host.constData());
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".MAI") != 0) continue;
            const std::string index = host.toStdString() + "/" + name;
            const std::string movie = index.substr(0, index.size() - 4) + ".MQV";
            struct stat st {};
            ::stat(index.c_str(), &st);
            total += st.st_size;
            ::stat(movie.c_str(), &st);
            total += st.st_size;
            const int fd = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
            unsigned char header[2];
            ::pread(fd, header, 2, 88);
            const int e = header[0] << 8 | header[1];
            ::pread(fd, header, 2, 96);
            const int f = header[0] << 8 | header[1];
            ::pread(fd, header, 1, e - 1);
            char text[64];
            total += ::pread(fd, text, static_cast<size_t>(std::min(f - e - 1, 64)), e);
            ::close(fd);
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(Rebuild)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reference)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints, after the usual table, how many times the reference's time each rebuild takes.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One figure a benchmark: its median when it ran several times, else its one run.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[run.run_name.str()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            else if (run.run_type == Run::RT_Iteration && !times_.count(run.run_name.str()))
                times_[run.run_name.str()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* n : {"10000", "32767"}) {
            const auto rebuild = times_.find(std::string("Rebuild/") + n + "/real_time");
            const auto reference = times_.find(std::string("Reference/") + n + "/real_time");
            if (rebuild == times_.end() || reference == times_.end()) continue;
            const auto& [rebuildReal, rebuildCpu] = rebuild->second;
            const auto& [referenceReal, referenceCpu] = reference->second;
            std::printf("%s pairs: rebuild %.1f ms, reference %.1f ms, ratio %.2f (CPU time: %.2f)\n", n, rebuildReal,
                        referenceReal, rebuildReal / referenceReal, rebuildCpu / referenceCpu);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> times_;  // real and CPU time
};

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zelvorn::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
