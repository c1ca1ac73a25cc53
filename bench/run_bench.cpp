// A run of a hundred small pairs as the user starts it: the program's services, its window's
// logic and its main window, the pairs selected and コピー clicked, timed from the click until the
// window has taken the result. Beside it, in turn, a reference that does only what makes each pair
// durable before the next begins: both halves written under hidden names and flushed, the movie
// file renamed and its folder flushed, then the index file. Once onto the card folders of a second
// drive on the same disk, where nothing is read back; once onto a FAT card served in user space,
// where the run reads both halves back and so does the reference. The engine's run alone, with no
// window, is timed beside the same references. Each line gives the medians and their ratio.

#include "app/program_services.h"
#include "app/tool_win.h"
#include "app/widgets/main_window.h"
#include "bench/bench_area.h"
#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "platform/posix_file_system.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/fat_card.h"
#include "tests/support/index_file.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "transfer/file_operation.h"
#include "transfer/pair_transfer.h"
#include "ui/progress_dialog.h"
#include "ui/qt_japanese_font.h"
#include "ui/qt_message_box.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvorn {
namespace {

using namespace bench;

constexpr int64_t Movie_Size = 256 << 10;
constexpr int64_t Index_Size = 400;
const QString Source_Folder = QStringLiteral("c:\\A");
const QString Ended = QStringLiteral("終了しました。");

struct Settings {
    int repetitions = 7;
    int pairs = 100;
    bool window = true, engine = true, card = true, bridge = true;
    bool inBridge = false;  // this process is the bridge's run
};

const char* const Bridge_Title = "pairs through the window, a screen reader's bridge on";

// Where the pairs go: a drive e: whose card folders take them.
struct Destination {
    DriveTable drives;
    std::vector<PairCopy> pairs;
};

QByteArray hostOf(const DriveTable& drives, const QString& drivePath) {
    return QFile::encodeName(*drives.hostPath(drivePath));
}

// The sources in c:\A, written once, and their copies' places on the destination's card folders.
std::optional<Destination> destination(DriveTable drives, int count) {
    const QByteArray indexFolder = hostOf(drives, QStringLiteral("e:") + Base_Movie_Dir);
    const QByteArray movieFolder = hostOf(drives, QStringLiteral("e:") + Movie_Data_Dir);
    // The window opens each side on its card folder at the start: c: has one too, as in use.
    for (const QByteArray& folder : {hostOf(drives, QStringLiteral("c:") + Base_Movie_Dir), indexFolder, movieFolder})
        if (!QDir().mkpath(QFile::decodeName(folder))) return std::nullopt;
    Destination d{std::move(drives), {}};
    for (int i = 0; i < count; ++i) {
        const auto p = benchPair(i, indexFolder, movieFolder, Index_Size, Movie_Size);
        if (!p) return std::nullopt;
        d.pairs.push_back(*p);
    }
    return d;
}

bool allWhole(const Destination& d) {
    return std::all_of(d.pairs.begin(), d.pairs.end(), [](const PairCopy& p) {
        return copyWhole(p.index, p.indexSize) && copyWhole(p.movie, p.movieSize);
    });
}

// Everything in the card folders goes, hidden leftovers too, outside the timed part.
void clear(const Destination& d) {
    if (d.pairs.empty()) return;
    for (const QByteArray& file : {d.pairs.front().index, d.pairs.front().movie}) {
        QDir folder(QFile::decodeName(file.left(file.lastIndexOf('/'))));
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) folder.remove(name);
    }
    workArea().settle();
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One timed run, or what went wrong.
struct Sample {
    double seconds = 0;
    std::string problem;
};

// The program as main() wires it, its window shown; the pairs are selected as the user would, and
// the click on コピー is timed. Any other window that waits for the user fails the run.
Sample windowRun(Destination& d) {
    QStringList shown;
    const testing::ModalWatch watch([&shown](QWidget* w) {
        if (!w || qobject_cast<ProgressDialog*>(w)) return false;
        auto* box = qobject_cast<QMessageBox*>(w);
        shown << (box ? box->text() : w->windowTitle());
        w->close();
        return false;
    });
    PosixFileSystem files;
    ProgramServices program({QStringLiteral("zelvorn")}, d.drives, files);
    Tool_Win form(program.services());
    MainWindow window(form);
    form.Form_Load();
    window.show();
    form.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    form.Dir_Lb[0].setPath(Source_Folder);
    for (int row = 0; row < form.ListView1.count(); ++row) form.ListView1.setSelected(row, true);
    form.ListView1.click();
    QCoreApplication::processEvents();
    auto* copy = window.findChild<QPushButton*>(QStringLiteral("cmdCopy"));
    if (!copy) return {0, "the window has no cmdCopy button"};
    if (form.Select_Count_Func() != static_cast<int32_t>(d.pairs.size())) return {0, "not every pair is selected"};
    const Clock::time_point start = Clock::now();
    copy->click();
    Sample sample{secondsSince(start), {}};
    if (!shown.isEmpty())
        sample.problem = "a window showed: " + shown.join(QStringLiteral(" | ")).toStdString();
    else if (form.lbl_sts.caption() != Ended)
        sample.problem = "the status line says " + form.lbl_sts.caption().toStdString();
    return sample;
}

// The pair run alone, on the caller's thread, with no window: what the engine costs.
Sample engineRun(Destination& d) {
    PairTransferInput input{.operation = Operation::Copy,
                            .sourceDrive = QStringLiteral("c:"),
                            .sourceFolder = Source_Folder.mid(2),
                            .destinationDrive = QStringLiteral("e:"),
                            .destinationFolder = QStringLiteral("\\"),
                            .rows = {},
                            .selectedCount = static_cast<int32_t>(d.pairs.size())};
    for (const PairCopy& p : d.pairs)
        input.rows.push_back({QFile::decodeName(p.sourceIndex.mid(p.sourceIndex.lastIndexOf('/') + 1)), true});
    PosixFileSystem files;
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    const FileOperationServices services{d.drives, files, questions, progress};
    testing::StatusWindow window;
    testing::TestHost host(messages, questions, progress, window);
    const Clock::time_point start = Clock::now();
    const PairRunResult result = PairTransferRun(services, host).run(input);
    Sample sample{secondsSince(start), {}};
    if (!messages.shown.isEmpty())
        sample.problem = messages.shown.value(0).toStdString();
    else if (result != PairRunResult::Done)
        sample.problem = "the run did not end as done";
    return sample;
}

Sample referenceRun(Destination& d, bool readBack) {
    const Clock::time_point start = Clock::now();
    bool ok = true;
    for (const PairCopy& p : d.pairs) ok = ok && durablePair(p, readBack);
    return {secondsSince(start), ok ? std::string() : "the reference failed"};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A line's runs and the references taken in turn with them.
struct Line {
    std::string title;
    std::function<Sample(Destination&)> run;
    std::vector<double> runs, references;
    std::string problem;
};

// Round after round, each line's run and then a reference, every one onto an empty destination.
void measure(Destination& d, std::vector<Line>& lines, bool readBack, const Settings& settings) {
    for (int round = 0; round < settings.repetitions; ++round) {
        for (Line& line : lines) {
            if (!line.problem.empty()) continue;
            for (int which : {0, 1}) {
                clear(d);
                const Sample s = which == 0 ? line.run(d) : referenceRun(d, readBack);
                const std::string problem = !s.problem.empty() ? s.problem
                                            : !allWhole(d)     ? std::string("a pair did not arrive whole")
                                                               : std::string();
                if (!problem.empty()) {
                    line.problem = (which == 0 ? "the run failed: " : "the reference failed: ") + problem;
                    break;
                }
                (which == 0 ? line.runs : line.references).push_back(s.seconds);
            }
        }
    }
    clear(d);
}

bool print(const std::vector<Line>& lines, int pairs) {
    bool ok = true;
    for (const Line& line : lines) {
        std::printf("%s %d x 256 KiB: ", line.title.c_str(), pairs);
        if (!line.problem.empty()) {
            std::printf("failed, %s\n", line.problem.c_str());
            ok = false;
            continue;
        }
        const double run = median(line.runs), reference = median(line.references);
        std::printf("run %.3f s, reference %.3f s, ratio %.2f\n", run, reference, run / reference);
        std::fprintf(stderr, "  %s, %zu runs:", line.title.c_str(), line.runs.size());
        for (size_t i = 0; i < line.runs.size(); ++i)
            std::fprintf(stderr, " %.3f/%.3f", line.runs[i], line.references[i]);
        std::fprintf(stderr, " s\n");
    }
    std::fflush(stdout);
    return ok;
}

std::optional<Settings> settingsFrom(const QStringList& arguments) {
    Settings s;
    for (const QString& a : arguments.mid(1)) {
        bool number = true;
        if (a.startsWith(QStringLiteral("--repetitions=")))
            s.repetitions = a.section(QLatin1Char('='), 1).toInt(&number);
        else if (a.startsWith(QStringLiteral("--pairs=")))
            s.pairs = a.section(QLatin1Char('='), 1).toInt(&number);
        else if (a.startsWith(QStringLiteral("--only="))) {
            const QStringList only = a.section(QLatin1Char('='), 1).split(QLatin1Char(','));
            s.window = only.contains(QStringLiteral("window"));
            s.engine = only.contains(QStringLiteral("engine"));
            s.card = only.contains(QStringLiteral("card"));
            s.bridge = only.contains(QStringLiteral("bridge"));
        } else if (a == QStringLiteral("--in-bridge")) {
            s.inBridge = true;
        } else
            return std::nullopt;
        if (!number || s.repetitions < 1 || s.pairs < 1 || s.pairs > 9000) return std::nullopt;
    }
    return s;
}

// The window's run as a screen reader's user has it: Qt's accessibility bridge on, over a session
// bus of its own whose accessibility bus is up before the program starts, as a desktop has it. The
// bridge lives in the X platform, so the run goes in a process of its own, under an X server of its
// own; its line is printed here.
bool printBridgeLine(const Settings& settings) {
    QStringList tools;
    for (const char* tool : {"dbus-run-session", "dbus-send", "xvfb-run"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) tools << QLatin1String(tool);
    if (!tools.isEmpty()) {
        std::printf("%s %d x 256 KiB: skipped, needs %s\n", Bridge_Title, settings.pairs,
                    qPrintable(tools.join(QStringLiteral(", "))));
        return true;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    const QString inSession = QStringLiteral(
        "dbus-send --session --print-reply=literal --reply-timeout=20000 --dest=org.a11y.Bus /org/a11y/bus "
        "org.a11y.Bus.GetAddress >/dev/null && exec xvfb-run -a -s '-screen 0 1280x1024x24' \"$0\" \"$@\"");
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), inSession,
                 QCoreApplication::applicationFilePath(), QStringLiteral("--in-bridge"),
                 QStringLiteral("--only=window"), QStringLiteral("--repetitions=%1").arg(settings.repetitions),
                 QStringLiteral("--pairs=%1").arg(settings.pairs)});
    child.waitForFinished(-1);
    // The session's own services print to the same output: only the run's line is kept.
    QByteArray out;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(Bridge_Title)) out += line + '\n';
    std::fputs(out.constData(), stdout);
    const bool ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && !out.isEmpty();
    if (!ok) {
        std::printf("%s %d x 256 KiB: failed, its process said:\n", Bridge_Title, settings.pairs);
        std::fputs(child.readAllStandardError().right(2000).constData(), stdout);
    }
    return ok;
}

int run(const Settings& settings) {
    if (settings.inBridge) {
        // The bridge comes up once the accessibility bus answers.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        if (!QAccessible::isActive()) {
            std::printf("%s %d x 256 KiB: skipped, the bridge did not come up\n", Bridge_Title, settings.pairs);
            return 0;
        }
    }
    if (!openWorkArea(int64_t{256} << 20)) return 1;
    WorkArea& area = workArea();
    bool ok = true;

    if (settings.window || settings.engine) {
        std::optional<Destination> disk = destination(area.drives, settings.pairs);
        if (!disk) {
            std::fprintf(stderr, "cannot write the sources\n");
            return 1;
        }
        std::vector<Line> lines;
        if (settings.window)
            lines.push_back({settings.inBridge ? Bridge_Title : "pairs through the window", windowRun, {}, {}, {}});
        if (settings.engine) lines.push_back({"pairs through the engine", engineRun, {}, {}, {}});
        measure(*disk, lines, false, settings);
        ok = print(lines, settings.pairs) && ok;
    }
    if (settings.window && settings.bridge && !settings.inBridge) ok = printBridgeLine(settings) && ok;

    if (settings.card) {
        // A size that mkfs.fat formats as FAT32: fusefat cannot grow a FAT16 folder past its first
        // cluster, which a hundred pairs' names outgrow. The image is sparse.
        const int megabytes = 1024;
        const QString folder = area.path() + QStringLiteral("/F");
        QDir().mkpath(folder);
        std::optional<testing::FatCard> card;
        card.emplace(folder, megabytes);
        std::optional<Destination> fat;
        std::string skipped = card->problem();
        if (card->mounted()) {
            // The card is a volume of its own, so the program takes it for a card and reads back.
            PosixFileSystem files;
            fat = destination(
                DriveTable::fromEntries(QStringLiteral("c=%1;e=%2").arg(area.path(), folder), files, nullptr),
                settings.pairs);
            if (!fat) skipped = "cannot make the card folders on the card";
        }
        if (!fat) {
            std::printf("pairs onto a FAT card %d x 256 KiB: skipped, %s\n", settings.pairs, skipped.c_str());
        } else {
            std::vector<Line> lines{{"pairs onto a FAT card", windowRun, {}, {}, {}}};
            if (settings.engine) lines.push_back({"pairs onto a FAT card through the engine", engineRun, {}, {}, {}});
            measure(*fat, lines, true, settings);
            ok = print(lines, settings.pairs) && ok;
        }
        fat.reset();
        card.reset();
    }
    workAreaHolder().reset();
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) {
    // The program's window, drawn where no display is needed; the bridge's run has its X server.
    if (std::none_of(argv + 1, argv + argc, [](const char* a) { return std::string(a) == "--in-bridge"; }))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new zelvorn::NoButtonIconStyle);
    zelvorn::useJapaneseFont();
    const std::optional<zelvorn::Settings> settings = zelvorn::settingsFrom(QApplication::arguments());
    if (!settings) {
        std::fprintf(stderr, "usage: run_bench [--repetitions=N] [--pairs=N] [--only=window,engine,bridge,card]\n");
        return 2;
    }
    return zelvorn::run(*settings);
}
