// The pair run killed with SIGKILL at many points of a copy and of a move across two file systems:
// after each kill the real folders keep every pair whole, and the next run finishes the work and
// leaves no hidden file behind. The points are calls of the file-system seam, counted.

#include "movies/movie_pairs.h"
#include "platform/drive_table.h"
#include "platform/posix_file_system.h"
#include "tests/support/file_tree.h"
#include "tests/support/index_file.h"
#include "tests/support/pair_invariants.h"
#include "tests/support/random_bytes.h"
#include "tests/support/scoped_mount.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <set>

// posix_spawn takes the environment explicitly, so the child gets the test's own environment.
extern char** environ;

namespace zelvorn {
namespace {

using testing::FileTree;
using testing::PairRunPlan;

// The number of points spread evenly over the run's calls; points around each rename are added on
// top of these.
constexpr int Kill_Points = 24;
// Pair base names, in the order in which seed gives them their sizes and random seeds.
const QList<QByteArray> Pairs = {"A", "B", "C"};

// What a spawned driver run left behind. code stays −1 unless the child exited normally, which is
// also the case when the spawn failed; output is the child's standard output.
struct Finished {
    bool killed = false;  // by SIGKILL
    int code = -1;
    QByteArray output;
};

class KillTest : public ::testing::Test {
protected:
    // The card needs a different file system from c, so that a move must copy data. A private
    // tmpfs mount is tried first, then a folder under /dev/shm if that is on another device; with
    // neither, the test is skipped.
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        c_ = base_.filePath(QStringLiteral("c"));
        e_ = base_.filePath(QStringLiteral("e"));
        QDir().mkpath(c_);
        QDir().mkpath(e_);
        // The card on a file system of its own: a move across file systems copies its data.
        mount_ = std::make_unique<testing::ScopedMount>(e_, testing::ScopedMount::Tmpfs{"size=64m"});
        if (mount_->mounted()) return;
        mount_.reset();
        if (onAnotherDevice(QStringLiteral("/dev/shm"))) {
            other_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zelvorn-kill-XXXXXX"));
            e_ = other_->filePath(QStringLiteral("e"));
            QDir().mkpath(e_);
            return;
        }
        // A second, small mount attempt is made only to get its problem text for the skip message.
        GTEST_SKIP() << testing::ScopedMount(e_, testing::ScopedMount::Tmpfs{"size=1m"}).problem()
                     << ", and no other file system is at hand for the card";
    }

    // This is false if either stat fails, so a missing folder counts as the same device.
    bool onAnotherDevice(const QString& folder) const {
        struct stat here {
        }, there{};
        return ::stat(QFile::encodeName(c_).constData(), &here) == 0 &&
               ::stat(QFile::encodeName(folder).constData(), &there) == 0 && here.st_dev != there.st_dev;
    }

    // Maps a drive path to its host path through a drive table of c and e, built the same way as
    // the driver's own table, so that the plan and the driver agree on names.
    QByteArray host(const QString& drivePath) const {
        PosixFileSystem files;
        const DriveTable table = DriveTable::fromEntries(QStringLiteral("c=%1;e=%2").arg(c_, e_), files, nullptr);
        return QFile::encodeName(*table.hostPath(drivePath));
    }

    // Three pairs in c:\M, their movie files of sizes that are no whole buffers; for a move, an
    // older pair B already on the card.
    void seed(bool move) {
        // Both roots are emptied, hidden entries included, so that leftovers of a killed run
        // cannot hide in the next seed.
        for (const QString& root : {c_, e_}) {
            QDir dir(root);
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                QFileInfo(dir.filePath(entry)).isDir() ? void(QDir(dir.filePath(entry)).removeRecursively())
                                                       : void(dir.remove(entry));
            }
        }
        FileTree tree;
        // The third size is 1 MiB plus 3 bytes; none of the three is a round multiple of a common
        // buffer size.
        const int sizes[] = {3000, 70001, (1 << 20) + 3};
        for (int i = 0; i < Pairs.size(); ++i) {
            tree.files[plan.source.index(Pairs[i])] = testing::indexFile(0x120, 0x124, 0x11F, Pairs[i]);
            // Each pair gets its own random seed (i + 1), so pairs differ and a swapped file would
            // be caught.
            tree.files[plan.source.movie(Pairs[i])] = testing::randomBytes(sizes[i], static_cast<quint32>(i + 1));
        }
        tree.folders = {plan.source.indexFolder};
        if (move) {
            tree.folders.insert(plan.destination.indexFolder);
            tree.folders.insert(plan.destination.movieFolder);
            // On a move, B's older files on the card must be replaced and never mixed with the new
            // ones.
            tree.files[plan.destination.index("B")] = "an older index file of B";
            tree.files[plan.destination.movie("B")] = testing::randomBytes(5000, 99);
        }
        // A file the run does not touch, kept in the before-tree alongside the pairs.
        tree.files[host(QStringLiteral("e:\\NOTES.TXT"))] = "the card's own file";
        testing::writeTree(tree);
        // Removing the old status file keeps reportedDone to this run alone.
        QFile::remove(statusFile());
        // The snapshot against which both violation checks and whereThePairsAre compare.
        plan.before = now();
    }

    FileTree now() const { return testing::readTree({QFile::encodeName(c_), QFile::encodeName(e_)}); }
    QString statusFile() const { return base_.filePath(QStringLiteral("status")); }

    // Runs the crash driver with stdout sent to a file. killAt 0 means no kill; otherwise it is
    // the seam call number at which the driver is killed.
    Finished drive(bool move, long killAt) const {
        const QByteArray output = QFile::encodeName(base_.filePath(QStringLiteral("output")));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray program = ZELVORN_CRASH_DRIVER;
        const QByteArray args[] = {program,
                                   move ? "move" : "copy",
                                   QFile::encodeName(c_),
                                   QFile::encodeName(e_),
                                   QByteArray::number(static_cast<qlonglong>(killAt)),
                                   QFile::encodeName(statusFile())};
        // Six arguments and a null terminator; the zero-initialised seventh slot ends argv.
        char* argv[7] = {};
        for (int i = 0; i < 6; ++i) argv[i] = const_cast<char*>(args[i].constData());
        pid_t pid = 0;
        Finished finished;
        const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // On a spawn error, killed is false and code is −1, so the caller's asserts report it.
        if (spawned != 0) return finished;
        int status = 0;
        ::waitpid(pid, &status, 0);
        finished.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        finished.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QFile out(QFile::decodeName(output));
        if (out.open(QIODevice::ReadOnly)) finished.output = out.readAll();
        return finished;
    }

    // The pairs the run had told the user were done: each pair's status shows as it starts.
    int reportedDone() const {
        QFile file(statusFile());
        int done = 0;
        if (!file.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // Only the last line with two fields counts. "-1 N" means N pairs done; any other
            // first field means pair N has started, so N − 1 are done. For example "0 3" gives 2,
            // and "-1 3" gives 3. The empty piece after the final newline has one field and is
            // skipped.
            if (fields.size() == 2) done = fields[0] == "-1" ? fields[1].toInt() : fields[1].toInt() - 1;
        }
        return done;
    }

    // Where a kill left each pair whole (s: the source, d: the card), and the hidden files.
    QString whereThePairsAre(const FileTree& tree) const {
        const auto holds = [&](const QByteArray& path, const QByteArray& like) {
            const auto it = tree.files.find(path);
            // A copy counts as whole only if its bytes equal the source file as it was before the
            // run.
            return it != tree.files.end() && it->second == plan.before.files.at(like);
        };
        QStringList pairs;
        for (const QByteArray& base : Pairs) {
            const QByteArray index = plan.source.index(base), movie = plan.source.movie(base);
            QString where;
            if (holds(index, index) && holds(movie, movie)) where += QLatin1Char('s');
            if (holds(plan.destination.index(base), index) && holds(plan.destination.movie(base), movie))
                where += QLatin1Char('d');
            // For example "B sd" means whole on both sides, and "C -" means whole on neither.
            pairs << QString::fromLatin1(base) + QLatin1Char(' ') + (where.isEmpty() ? QStringLiteral("-") : where);
        }
        int hidden = 0;
        for (const auto& [path, bytes] : tree.files) hidden += testing::isHidden(path);
        return pairs.join(QStringLiteral(", ")) + QStringLiteral("; %1 hidden").arg(hidden);
    }

    void runKilled(bool move) {
        plan.kind = move ? PairRunPlan::Kind::Move : PairRunPlan::Kind::Copy;
        // Index and movie files share one source folder, c:\M.
        plan.source = {host(QStringLiteral("c:\\M")), host(QStringLiteral("c:\\M"))};
        plan.destination = {host(QStringLiteral("e:") + Base_Movie_Dir), host(QStringLiteral("e:") + Movie_Data_Dir)};
        plan.pairs = Pairs;

        seed(move);
        // A run without a kill, first, counts the seam calls and lists the rename calls.
        const Finished whole = drive(move, 0);
        ASSERT_EQ(whole.code, 0) << "the run without a kill succeeds";
        EXPECT_EQ(testing::recoveryViolations(plan, now()), QStringList());
        const QList<QByteArray> lines = whole.output.split('\n');
        ASSERT_GE(lines.size(), 2) << whole.output.toStdString();
        // The first line carries a 6-character prefix before the call count; the second carries a
        // 21-character prefix before the space-separated rename calls.
        const long calls = lines[0].mid(6).toLong();
        ASSERT_GT(calls, Kill_Points) << whole.output.toStdString();
        // Spread evenly from the first call to the last, and just before and just after each
        // change of a name, where the order of the steps shows.
        std::set<long> points;
        // With calls > 24 the step (calls − 1)/23 in integer arithmetic is at least 1, so the 24
        // points are distinct and run from 1 to calls. For calls = 231, i = 0 gives 1 and i = 23
        // gives 1 + 23·230/23 = 231.
        for (int i = 0; i < Kill_Points; ++i) points.insert(1 + i * (calls - 1) / (Kill_Points - 1));
        for (const QByteArray& at : lines[1].mid(21).split(' '))
            for (const long point : {at.toLong(), at.toLong() + 1})
                if (point >= 1 && point <= calls) points.insert(point);

        QStringList outcomes;
        for (const long at : points) {
            SCOPED_TRACE(::testing::Message()
                         << (move ? "move" : "copy") << " killed at call " << at << " of " << calls);
            // Every point starts from a fresh seed, so no kill builds on an earlier one.
            seed(move);
            const Finished killed = drive(move, at);
            // A run that finishes before its kill point would not test a crash.
            ASSERT_TRUE(killed.killed) << "exit " << killed.code;
            const FileTree left = now();
            const int done = reportedDone();
            // Crash checks are told how many pairs the run had reported done, since those must
            // already be whole at the destination.
            EXPECT_EQ(testing::crashViolations(plan, left, done), QStringList());
            const QString where = whereThePairsAre(left);

            // Recovery is the same command run again without a kill.
            const Finished next = drive(move, 0);
            EXPECT_EQ(next.code, 0) << "the next run succeeds";
            EXPECT_EQ(testing::recoveryViolations(plan, now()), QStringList());
            outcomes << QStringLiteral("%1: %2 done; %3").arg(at).arg(done).arg(where);
        }
        // Holds because the evenly spread points alone are 24 distinct values.
        EXPECT_GE(outcomes.size(), Kill_Points);
        std::cout << "[ figures  ] " << (move ? "move" : "copy") << ": " << calls << " calls; killed at\n  "
                  << outcomes.join(QStringLiteral("\n  ")).toStdString() << '\n';
    }

    // The plan is filled in by runKilled before seed, which reads its folders and helpers.
    PairRunPlan plan;

private:
    QTemporaryDir base_;
    QString c_;
    QString e_;
    std::unique_ptr<testing::ScopedMount> mount_;
    // Set only when the tmpfs mount failed and /dev/shm is used for the card instead.
    std::unique_ptr<QTemporaryDir> other_;
};

TEST_F(KillTest, ACopyKilledAtAnyPointLeavesWholePairsAndTheNextRunFinishesIt) { runKilled(false); }

TEST_F(KillTest, AMoveAcrossFileSystemsKilledAtAnyPointKeepsEachPairWholeSomewhere) { runKilled(true); }

}  // namespace
}  // namespace zelvorn
