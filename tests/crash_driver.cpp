// A copy or move of every pair in c:\M to the card on e:, as the window would run it, that kills
// itself with SIGKILL at the start of the Nth call of the file-system seam: a crash at a point
// chosen by count, never by time. The kill test starts it once to count the calls, then once for
// each point, then once more to finish each run.
//
//   crash_driver copy|move C-FOLDER E-FOLDER KILL-AT STATUS-FILE
//
// KILL-AT 0 runs to the end and prints "calls N", then "renames and removals" with the numbers
// of the calls that change a name, where the order matters most. Each status the run shows is appended to
// STATUS-FILE as it shows, so the pairs it had reported done survive the kill.

#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/test_host.h"
#include "transfer/pair_transfer.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <string>

namespace zelvorn {
namespace {

// A status line goes to a file as it shows, for the test to learn which pairs were done.
void note(int statusFd, int kind, int16_t count) {
    const std::string line = std::to_string(kind) + ' ' + std::to_string(count) + '\n';
    if (::write(statusFd, line.data(), line.size()) < 0) std::perror("status");
}

int drive(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s copy|move C-FOLDER E-FOLDER KILL-AT STATUS-FILE\n", argv[0]);
        return 2;
    }
    const bool move = std::string(argv[1]) == "move";
    const QString c = QFile::decodeName(argv[2]), e = QFile::decodeName(argv[3]);
    const long killAt = std::stol(argv[4]);
    const int statusFd = ::open(argv[5], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (statusFd < 0) return 2;

    QStringList problems;
    testing::FaultyFileSystem files;
    const DriveTable drives = DriveTable::fromEntries(QStringLiteral("c=%1;e=%2").arg(c, e), files, &problems);
    if (!problems.isEmpty()) return 2;
    long calls = 0;
    std::string namesChange;
    files.onEveryCall([&](testing::Step step) {
        if (++calls == killAt) std::raise(SIGKILL);
        if (step == testing::Step::Rename || step == testing::Step::Link || step == testing::Step::Remove)
            namesChange += ' ' + std::to_string(calls);
    });
    testing::AgreeingQuestions questions;
    testing::DirectProgress progress;
    testing::KeptMessages messages;
    const FileOperationServices services{drives, files, questions, progress};
    testing::StatusWindow window(true, {[statusFd](Operation, int16_t count, int32_t) { note(statusFd, 1, count); },
                                        [statusFd](int16_t count, int32_t) { note(statusFd, -1, count); }});
    testing::TestHost host(messages, questions, progress, window);

    PairTransferInput input{move ? Operation::Move : Operation::Copy,
                            QStringLiteral("c:"),
                            QStringLiteral("\\M"),
                            QStringLiteral("e:"),
                            Base_Movie_Dir,
                            {},
                            0};
    for (const QString& name : QDir(c + QStringLiteral("/M")).entryList({QStringLiteral("*.MAI")}, QDir::Files)) {
        input.rows.push_back({name, true});
        ++input.selectedCount;
    }
    const PairRunResult result = PairTransferRun(services, host).run(input);
    for (const QString& message : messages.shown) std::fprintf(stderr, "message: %s\n", qPrintable(message));
    std::printf("calls %ld\nrenames and removals%s\n", calls, namesChange.c_str());
    return result == PairRunResult::Done && messages.shown.isEmpty() ? 0 : 1;
}

}  // namespace
}  // namespace zelvorn

int main(int argc, char** argv) { return zelvorn::drive(argc, argv); }
