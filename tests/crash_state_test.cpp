// Every crash point of a copy, a move and a delete of movie pairs, on a file system in memory
// that forgets what was not flushed: each state a power cut may leave keeps the pairs whole, and
// the next run over the same folders puts it right.

#include "movies/movie_pairs.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/index_file.h"
#include "tests/support/model_file_system.h"
#include "tests/support/pair_invariants.h"
#include "tests/support/random_bytes.h"
#include "tests/support/seam_window.h"
#include "tests/support/temp_drives.h"
#include "transfer/kinds.h"
#include "transfer/pair_delete.h"
#include "transfer/pair_transfer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <iostream>

namespace zelvorn {
namespace {

using testing::FileTree;
using testing::ModelFileSystem;
using testing::PairPlace;
using testing::PairRunPlan;
using Kind = PairRunPlan::Kind;

const QList<QByteArray> Pairs = {"A", "B"};

// The model's first volume is c:, a disk with hard links that holds the user's trash; e: is a
// card, FAT.
const std::string Letters = "ce";

// One run of the pair commands as the window would start it, over whatever file system it is given.
struct RunCase {
    const char* name;
    Kind kind;
    QString sourceDrive = QStringLiteral("c:");
    QString sourceFolder = QStringLiteral("\\M");
    QString destinationDrive = QStringLiteral("e:");  // none for a delete
    QString destinationFolder = Base_Movie_Dir;
    bool cardFolders = true;            // the destination is the card's base directory
    QList<QByteArray> olderPairs = {};  // already at the destination, to be replaced
    bool destinationFoldersThere = true;
    bool halvesMayPart = false;
    // A call that fails, as the model's log writes it, and the pair it fails: the run undoes
    // that pair, says so, and goes on.
    QString fault = {};
    QByteArray failing = {};
};

QByteArray indexBytes(const QByteArray& base, bool older) {
    return older ? "an older index file of " + base : testing::indexFile(0x120, 0x124, 0x11F, base);
}

QByteArray movieBytes(const QByteArray& base, bool older) {
    const quint32 seed = static_cast<quint32>(base.at(0)) + (older ? 1000 : 0);
    return testing::randomBytes(3001 + 517 * (base.at(0) - 'A'), seed);
}

// The run's view of the window, through the model; the status line tells which pairs were done.
class ModelWindow final : public testing::SeamWindow {
public:
    using SeamWindow::SeamWindow;
    void showStatus(TransferKind kind, int16_t count, int32_t) override {
        // A pair's status shows as it starts: the ones before it are done, and all are at the end.
        reportedDone = kind == TransferKind::Ended ? count : count - 1;
    }

    int reportedDone = 0;
};

class CrashStates : public ::testing::TestWithParam<RunCase> {
protected:
    CrashStates() : scenario(GetParam()) {
        plan.kind = scenario.kind;
        plan.source = place(scenario.sourceDrive, scenario.sourceFolder, false);
        if (scenario.kind != Kind::Delete)
            plan.destination = place(scenario.destinationDrive, scenario.destinationFolder, scenario.cardFolders);
        plan.pairs = Pairs;
        plan.halvesMayPart = scenario.halvesMayPart;
        if (!scenario.failing.isEmpty()) plan.failing = {scenario.failing};
        plan.before = seeded();
    }

    QByteArray host(const QString& drivePath) const { return QFile::encodeName(drives.hostPath(drivePath)); }

    PairPlace place(const QString& drive, const QString& folder, bool cardFolders) const {
        if (cardFolders || folder == Base_Movie_Dir)
            return {host(drive + Base_Movie_Dir), host(drive + Movie_Data_Dir)};
        return {host(drive + folder), host(drive + folder)};
    }

    // The pairs at the source, older pairs at the destination, and beside them files that the run
    // must leave alone: a pair that is not selected, on each side.
    FileTree seeded() const {
        FileTree tree;
        for (const char letter : Letters) tree.folders.insert(host(QString(QLatin1Char(letter)) + QStringLiteral(":")));
        const auto addPair = [&](const PairPlace& at, const QByteArray& base, bool older) {
            tree.folders.insert(at.indexFolder);
            tree.folders.insert(at.movieFolder);
            tree.files[at.index(base)] = indexBytes(base, older);
            tree.files[at.movie(base)] = movieBytes(base, older);
        };
        for (const QByteArray& base : Pairs) addPair(plan.source, base, false);
        addPair(plan.source, "Z", false);
        if (scenario.kind != Kind::Delete && scenario.destinationFoldersThere) {
            for (const QByteArray& base : scenario.olderPairs) addPair(plan.destination, base, true);
            addPair(plan.destination, "Y", true);
        }
        tree.files[host(QStringLiteral("e:\\NOTES.TXT"))] = "the card's own file";
        // Each folder with every folder above it, up to the drive's root.
        const QList<QByteArray> roots = {host(QStringLiteral("c:")), host(QStringLiteral("e:"))};
        for (const QByteArray& folder : std::set<QByteArray>(tree.folders))
            for (QByteArray up = folder; !roots.contains(up) && up.size() > 1; up = testing::folderOf(up))
                tree.folders.insert(up);
        return tree;
    }

    std::vector<ModelFileSystem::Volume> volumes() const {
        return {{host(QStringLiteral("c:")), false}, {host(QStringLiteral("e:")), true}};
    }

    // Runs the scenario's command over the model, on the pairs whose index files are at the source.
    void run(ModelFileSystem& model, ModelWindow& window, const FileOperationServices& services) {
        std::vector<ListRow> rows;
        int32_t selected = 0;
        const FileTree now = model.tree();
        for (const QByteArray& base : Pairs + QList<QByteArray>{"Z"}) {
            if (!now.files.count(plan.source.index(base))) continue;
            const bool chosen = base != "Z";
            rows.push_back({QString::fromLatin1(base + ".MAI"), chosen});
            selected += chosen;
        }
        if (scenario.kind == Kind::Delete) {
            ParamFile param;
            PairDeleteRun(dialogs, param, window).run({scenario.sourceDrive, scenario.sourceFolder, rows, selected});
            return;
        }
        const TransferKind kind = scenario.kind == Kind::Move ? TransferKind::Move : TransferKind::Copy;
        PairTransferRun(services, window)
            .run({kind, scenario.sourceDrive, scenario.sourceFolder, scenario.destinationDrive,
                  scenario.destinationFolder, rows, selected});
    }

    struct Ran {
        FileTree tree;
        QStringList messages;
    };
    // A whole run over a fresh model that starts from tree.
    Ran runFrom(const FileTree& tree, ModelFileSystem& model) {
        model.load(tree);
        testing::KeptMessages messages;
        const FileOperationServices services{drives.table(), model, questions, progress, messages};
        ModelWindow window(services, scenario.cardFolders);
        run(model, window, services);
        return {model.tree(), messages.shown};
    }

    // What the next run leaves after a crash left tree, and what it broke.
    QStringList recovered(const FileTree& tree) {
        const auto cached = recoveries_.find(tree);
        if (cached != recoveries_.end()) return cached->second;
        ModelFileSystem model(volumes());
        const Ran ran = runFrom(tree, model);
        QStringList problems = testing::recoveryViolations(plan, ran.tree);
        for (const QString& message : ran.messages) problems << QStringLiteral("the next run said: ") + message;
        return recoveries_[tree] = problems;
    }

    // Paths below the drives' common folder, for a failure's reader.
    std::string shortened(QString text) const {
        const QString root = drives.hostPath(QStringLiteral("c:"));
        return text.replace(root.left(root.lastIndexOf(QLatin1Char('/')) + 1), QString()).toStdString();
    }

    const RunCase scenario;
    testing::TempDrives drives{Letters};  // the drive table's folders; the files live in the model
    testing::AgreeingQuestions questions;
    testing::AgreeingDialogs dialogs;
    testing::DirectProgress progress;
    PairRunPlan plan;
    std::map<FileTree, QStringList> recoveries_;
};

TEST_P(CrashStates, EveryStateAPowerCutMayLeaveKeepsThePairsAndTheNextRunPutsItRight) {
    ModelFileSystem model(volumes());
    model.load(plan.before);
    if (!scenario.fault.isEmpty()) model.failCall(scenario.fault, EIO);
    testing::KeptMessages messages;
    const FileOperationServices services{drives.table(), model, questions, progress, messages};
    ModelWindow window(services, scenario.cardFolders);

    int points = 0, states = 0, broken = 0;
    QStringList shown;  // the first few broken states, in full
    uint64_t lastVersion = ~uint64_t{0};
    int lastReported = -1;
    const auto check = [&](const QString& next) {
        if (model.version() == lastVersion && window.reportedDone == lastReported) return;
        lastVersion = model.version();
        lastReported = window.reportedDone;
        ++points;
        for (const ModelFileSystem::CrashState& state : model.crashStates()) {
            ++states;
            QStringList problems = testing::crashViolations(plan, state.tree, window.reportedDone);
            for (const QString& p : recovered(state.tree)) problems << QStringLiteral("after the next run: ") + p;
            if (problems.isEmpty()) continue;
            if (++broken <= 5)
                shown << QStringLiteral("power cut after %1 calls, before \"%2\"\n  state: %3\n  %4")
                             .arg(model.calls())
                             .arg(next, state.how, problems.join(QStringLiteral("\n  ")));
        }
    };
    model.beforeEachCall(check);
    run(model, window, services);
    check(QStringLiteral("(the end of the run)"));
    model.beforeEachCall({});

    // The run itself: a planned failure told, with the question whether to go on; the rest done.
    EXPECT_EQ(messages.shown.size(), scenario.fault.isEmpty() ? 0 : 2)
        << shortened(messages.shown.join(QLatin1Char('\n')));
    const FileTree end = model.tree();
    EXPECT_EQ(testing::crashViolations(plan, end, window.reportedDone), QStringList());
    if (scenario.fault.isEmpty()) {
        EXPECT_EQ(testing::recoveryViolations(plan, end), QStringList()) << "every pair done";
    }
    for (const auto& [path, bytes] : end.files) EXPECT_FALSE(testing::isHidden(path)) << path.toStdString();
    EXPECT_EQ(broken, 0) << broken << " of " << states << " crash states break a promise; the first of them:\n"
                         << shortened(shown.join(QStringLiteral("\n")))
                         << "\nthe calls of the run that change the disk:\n"
                         << shortened(model.changes().join(QStringLiteral("\n")));
    std::cout << "[ figures  ] " << scenario.name << ": " << model.calls() << " calls recorded, " << points
              << " crash points with a new state, " << states << " crash states checked, " << recoveries_.size()
              << " distinct next runs; at most " << model.mostPendingSteps() << " pending steps and "
              << model.mostPendingFiles() << " files with pending data at once, " << model.boundedPoints()
              << " points bounded\n";
}

void PrintTo(const RunCase& scenario, std::ostream* out) { *out << scenario.name; }

const QString CardIndexes = QStringLiteral("e/PALM/PROGRAMS/RadavUzavod/100MQV01");

INSTANTIATE_TEST_SUITE_P(
    Runs, CrashStates,
    ::testing::Values(
        RunCase{.name = "CopyToAnEmptyCard", .kind = Kind::Copy, .destinationFoldersThere = false},
        RunCase{.name = "CopyOverAnOlderPair", .kind = Kind::Copy, .olderPairs = {"A"}},
        RunCase{.name = "MoveAcrossFileSystems", .kind = Kind::Move, .olderPairs = {"B"}},
        RunCase{.name = "MoveWithinOneFileSystemWithHardLinks",
                .kind = Kind::Move,
                .destinationDrive = QStringLiteral("c:"),
                .destinationFolder = QStringLiteral("\\N"),
                .cardFolders = false},
        RunCase{.name = "MoveWithinOneFatFileSystem",
                .kind = Kind::Move,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\X"),
                .halvesMayPart = true},
        RunCase{.name = "DeleteIntoTheTrash", .kind = Kind::Delete, .destinationDrive = {}, .destinationFolder = {}},
        RunCase{.name = "DeleteForGoodOnACard",
                .kind = Kind::Delete,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = Base_Movie_Dir,
                .destinationDrive = {},
                .destinationFolder = {}},
        // The undoing of a pair that failed half way, made durable too.
        RunCase{.name = "CopyWhoseIndexFileCannotTakeItsName",
                .kind = Kind::Copy,
                .fault = QStringLiteral("rename ") + CardIndexes + QStringLiteral("/.A.MAI.zelvorn-part to ") +
                         CardIndexes + QStringLiteral("/A.MAI"),
                .failing = "A"},
        RunCase{.name = "MoveAcrossWhoseSourceIndexFileCannotGo",
                .kind = Kind::Move,
                .fault = QStringLiteral("remove c/M/A.MAI"),
                .failing = "A"},
        RunCase{.name = "MoveWithinFatWhoseIndexFileCannotTakeItsName",
                .kind = Kind::Move,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\X"),
                .halvesMayPart = true,
                .fault = QStringLiteral("rename e/X/A.MAI to ") + CardIndexes + QStringLiteral("/A.MAI"),
                .failing = "A"}),
    [](const ::testing::TestParamInfo<RunCase>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace zelvorn
