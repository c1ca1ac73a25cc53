/*
 * Builds each copy, move and delete run of movie pairs over the model file system and replays it.
 * PairRunScene first turns a RunCase into a PairRunPlan: where each half of a pair lives on each
 * side, which pairs the run takes, and the tree it starts from. run lists the pairs whose source
 * index files are present and starts the delete or transfer command. runFrom and recovered replay
 * a run from any tree, such as one a crash left, and recovered caches each tree's result.
 */
#include "tests/support/pair_run_scenarios.h"

#include "platform/drive_path.h"
#include "tests/support/index_file.h"
#include "tests/support/random_bytes.h"
#include "transfer/pair_delete.h"
#include "transfer/pair_transfer.h"
#include "transfer/staged_file.h"

#include <QFile>

namespace zelvorn::testing {

namespace {

using Kind = PairRunPlan::Kind;

// Every run selects these two pairs; cases add a movieless pair, and older or lone files under
// these names.
const QList<QByteArray> Pairs = {"A", "B"};
// A pair seeded at the source but never selected, so the run must leave it as it was.
const QByteArray Unselected = "Z";

// Matched whole by isFailureMessage, so neither this text nor the question below is counted as a
// failure.
const QString Cancel_Text = QStringLiteral("ユーザーによるキャンセルのため処理を中断します。");
const QString Continue_Question = QStringLiteral("引き続き処理を行いますか");

// An older index file holds a plain sentence instead of index bytes, so a replaced index file
// can't match the new one byte for byte.
QByteArray indexBytes(const QByteArray& base, bool older) {
    return older ? "an older index file of " + base : indexFile(0x120, 0x124, 0x11F, base);
}

QByteArray movieBytes(const QByteArray& base, bool older) {
    // The seed is the first letter's code, plus 1000 for an older copy: "A" gives 65 and its older
    // copy 1065, so old and new contents differ.
    const quint32 seed = static_cast<quint32>(base.at(0)) + (older ? 1000 : 0);
    // Sizes differ by pair: "A" gives 3001 bytes, "B" 3518 and "Z" 3001 + 517 × 25 = 15926.
    return randomBytes(3001 + 517 * (base.at(0) - 'A'), seed);
}

// Written the way the model's log writes paths, with no colon or backslash, so the fault texts
// below can be matched against that log.
const QString CardIndexes = QStringLiteral("e/PALM/PROGRAMS/RadavUzavod/100MQV01");

}  // namespace

// Lets gtest show a case by its name in failed expectations.
void PrintTo(const RunCase& scenario, std::ostream* out) { *out << scenario.name; }

// Names each parameterized instance after its case, so names must be unique and valid test names.
std::string runName(const ::testing::TestParamInfo<RunCase>& run) { return run.param.name; }

// The model's first volume is c:, a disk with hard links that holds the user's trash; e: is a
// card, FAT.
std::vector<RunCase> pairRuns() {
    // Fields left out keep RunCase's defaults: source c:\M, destination the card's folders on e:.
    // Designated initializers must follow the declaration order in RunCase.
    return {
        RunCase{.name = "CopyToAnEmptyCard", .kind = Kind::Copy, .destinationFoldersThere = false},
        RunCase{.name = "CopyOverAnOlderPair", .kind = Kind::Copy, .olderPairs = {"A"}},
        // The movie files' folder is there, with a movie file whose index file went; the index
        // files' folder is made.
        RunCase{.name = "CopyToACardWithoutItsIndexFolder", .kind = Kind::Copy, .indexFolderThere = false},
        RunCase{.name = "MoveAcrossFileSystems", .kind = Kind::Move, .olderPairs = {"B"}},
        RunCase{.name = "MoveOffTheCardAcrossFileSystems",
                .kind = Kind::Move,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = Base_Movie_Dir,
                .destinationDrive = QStringLiteral("c:"),
                .destinationFolder = QStringLiteral("\\N"),
                .cardFolders = false},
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
        RunCase{.name = "MoveWithinOneFatFileSystemOverOlderPairs",
                .kind = Kind::Move,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\X"),
                .olderPairs = {"A", "B"},
                .halvesMayPart = true},
        RunCase{.name = "DeleteIntoTheTrash", .kind = Kind::Delete, .destinationDrive = {}, .destinationFolder = {}},
        RunCase{.name = "DeleteForGoodOnACard",
                .kind = Kind::Delete,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = Base_Movie_Dir,
                .destinationDrive = {},
                .destinationFolder = {}},
        // Both halves in one folder of the card, not its own two.
        RunCase{.name = "DeleteForGoodFromAPlainCardFolder",
                .kind = Kind::Delete,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\X"),
                .destinationDrive = {},
                .destinationFolder = {}},
        // A drive's root folder, whose paths the pair's name functions write with a doubled
        // backslash, as the source and as the destination.
        RunCase{.name = "CopyFromADriveRoot", .kind = Kind::Copy, .sourceFolder = QStringLiteral("\\")},
        RunCase{
            .name = "MoveFromADriveRootAcrossFileSystems", .kind = Kind::Move, .sourceFolder = QStringLiteral("\\")},
        RunCase{.name = "CopyIntoADriveRoot",
                .kind = Kind::Copy,
                .destinationFolder = QStringLiteral("\\"),
                .cardFolders = false},
        RunCase{.name = "DeleteForGoodInADriveRoot",
                .kind = Kind::Delete,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\"),
                .destinationDrive = {},
                .destinationFolder = {}},
        // A movie file that a crash left alone on the card under the name of a pair the run takes.
        RunCase{.name = "CopyOverALoneMovieFile", .kind = Kind::Copy, .loneMovies = {"A"}},
        // An older index file alone under the name of a pair the run takes, as a user may leave it.
        RunCase{.name = "CopyOverALoneIndexFile", .kind = Kind::Copy, .loneIndexes = {"A"}},
        RunCase{.name = "MoveWithinOneFatFileSystemOverALoneIndexFile",
                .kind = Kind::Move,
                .sourceDrive = QStringLiteral("e:"),
                .sourceFolder = QStringLiteral("\\X"),
                .loneIndexes = {"B"},
                .halvesMayPart = true},
        // A pair whose movie file is missing: a copy passes it over, a delete takes its index file.
        RunCase{.name = "CopyPassingOverAPairWithoutItsMovieFile", .kind = Kind::Copy, .movieless = "C"},
        RunCase{.name = "DeleteAPairWithoutItsMovieFile",
                .kind = Kind::Delete,
                .destinationDrive = {},
                .destinationFolder = {},
                .movieless = "C"},
    };
}

// Each fault text must equal the model's log line for the call exactly. Otherwise the planned
// failure never fires and the case runs as a plain run.
std::vector<RunCase> pairRunsWithAFailure() {
    return {
        RunCase{.name = "CopyWhoseIndexFileCannotTakeItsName",
                .kind = Kind::Copy,
                .fault = QStringLiteral("rename ") + CardIndexes + QLatin1Char('/') +
                         QFile::decodeName(workingFileName(QStringLiteral("A.MAI"))) + QStringLiteral(" to ") +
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
                .failing = "A"},
    };
}

bool isContinueQuestion(const QString& message) { return message == Continue_Question; }

// Any text that is neither the continue question nor the cancel text counts as a failure message.
bool isFailureMessage(const QString& message) { return !isContinueQuestion(message) && message != Cancel_Text; }

PairRunScene::PairRunScene(const RunCase& scenario_) : scenario(scenario_) {
    // Every plan field must be set before seeded() below, which reads plan.source and
    // plan.destination. A delete leaves plan.destination at its default.
    plan.kind = scenario.kind;
    plan.source = place(scenario.sourceDrive, scenario.sourceFolder, false);
    if (scenario.kind != Kind::Delete)
        plan.destination = place(scenario.destinationDrive, scenario.destinationFolder, scenario.cardFolders);
    plan.pairs = Pairs;
    // Only a delete takes the movieless pair as one of its pairs; a copy or move gets it through
    // passedOver instead.
    if (scenario.kind == Kind::Delete && !scenario.movieless.isEmpty()) plan.pairs << scenario.movieless;
    plan.halvesMayPart = scenario.halvesMayPart;
    if (!scenario.failing.isEmpty()) plan.failing = {scenario.failing};
    plan.before = seeded();
}

QList<QByteArray> PairRunScene::passedOver() const {
    if (scenario.movieless.isEmpty() || plan.pairs.contains(scenario.movieless)) return {};
    return {scenario.movieless};
}

QByteArray PairRunScene::host(const QString& drivePath) const { return QFile::encodeName(drives.hostPath(drivePath)); }

PairPlace PairRunScene::place(const QString& drive, const QString& folder, bool cardFolders) const {
    // With card folders, or a source in the base movie folder, a pair's halves sit in two folders:
    // Base_Movie_Dir and Movie_Data_Dir. Otherwise both halves share the one folder.
    if (cardFolders || folder == Base_Movie_Dir) return {host(drive + Base_Movie_Dir), host(drive + Movie_Data_Dir)};
    return {host(drive + folder), host(drive + folder)};
}

// Gives the source's index and movie paths; copies and moves add the destination's two, making
// four.
QStringList PairRunScene::drivePaths(const QByteArray& base) const {
    const QString index = QString::fromLatin1(base + ".MAI");
    // The movie file's name is derived from the index file's name, as the run itself derives it.
    const QString movie = Mqv_Name_Func(index);
    // Every path passes through DrivePath's parse and text, so it is compared in the one form the
    // messages use.
    const auto text = [](const QString& path) { return DrivePath::parse(path)->text(); };
    QStringList paths = {text(Side_File_Path(scenario.sourceDrive, scenario.sourceFolder, index)),
                         text(Mqv_Path_Func(scenario.sourceDrive, scenario.sourceFolder, movie))};
    if (scenario.kind == Kind::Delete) return paths;
    const QString indexFolder = scenario.cardFolders ? Base_Movie_Dir : scenario.destinationFolder;
    const QString movieFolder = scenario.cardFolders ? Movie_Data_Dir : scenario.destinationFolder;
    return paths << text(Side_File_Path(scenario.destinationDrive, indexFolder, index))
                 << text(Side_File_Path(scenario.destinationDrive, movieFolder, movie));
}

// The pairs at the source, older pairs at the destination, and beside them files that the run
// must leave alone: a pair that is not selected, on each side.
FileTree PairRunScene::seeded() const {
    FileTree tree;
    // Both drive roots are folders even when nothing else is seeded on them.
    for (const QString& drive : {QStringLiteral("c:"), QStringLiteral("e:")}) tree.folders.insert(host(drive));
    // The movie half is always written, and the index half only when withIndex is set; lone movie
    // files pass false.
    const auto addPair = [&](const PairPlace& at, const QByteArray& base, bool older, bool withIndex) {
        tree.folders.insert(at.movieFolder);
        tree.files[at.movie(base)] = movieBytes(base, older);
        if (!withIndex) return;
        tree.folders.insert(at.indexFolder);
        tree.files[at.index(base)] = indexBytes(base, older);
    };
    for (const QByteArray& base : Pairs) addPair(plan.source, base, false, true);
    addPair(plan.source, Unselected, false, true);
    // The movieless pair gets only its index file, at the source.
    if (!scenario.movieless.isEmpty()) {
        tree.folders.insert(plan.source.indexFolder);
        tree.files[plan.source.index(scenario.movieless)] = indexBytes(scenario.movieless, false);
    }
    // Skipped for a delete, and when the destination's folders must start absent, as in
    // CopyToAnEmptyCard.
    if (scenario.kind != Kind::Delete && scenario.destinationFoldersThere) {
        for (const QByteArray& base : scenario.olderPairs)
            addPair(plan.destination, base, true, scenario.indexFolderThere);
        for (const QByteArray& base : scenario.loneMovies) addPair(plan.destination, base, true, false);
        for (const QByteArray& base : scenario.loneIndexes) {
            tree.folders.insert(plan.destination.indexFolder);
            tree.files[plan.destination.index(base)] = indexBytes(base, true);
        }
        // "Y" is an unselected older pair at the destination that the run must leave alone.
        addPair(plan.destination, "Y", true, scenario.indexFolderThere);
    }
    tree.files[host(QStringLiteral("e:\\NOTES.TXT"))] = "the card's own file";
    // Each folder with every folder above it, up to the drive's root.
    const QList<QByteArray> roots = {host(QStringLiteral("c:")), host(QStringLiteral("e:"))};
    // The loop walks a copy of the folder set, so inserting parent folders doesn't disturb it.
    // Each folder climbs until it reaches a drive root or a path of one byte or less.
    for (const QByteArray& folder : std::set<QByteArray>(tree.folders))
        for (QByteArray up = folder; !roots.contains(up) && up.size() > 1; up = folderOf(up)) tree.folders.insert(up);
    return tree;
}

std::vector<ModelFileSystem::Volume> PairRunScene::volumes() const {
    // c: first, e: second; the flag is set only for e:.
    return {{host(QStringLiteral("c:")), false}, {host(QStringLiteral("e:")), true}};
}

std::vector<Outcome> PairRunScene::run(ModelFileSystem& model, StatusWindow& window, MessageBoxService& messages) {
    const FileOperationServices runServices = services(model);
    std::vector<ListRow> rows;
    int32_t selected = 0;
    // Rows come from the model's current tree, not the seeded one, so a run after a crash lists
    // only the pairs whose source index file is still there.
    const FileTree now = model.tree();
    // Rows go in the order plan.pairs, then passed-over pairs, then Z. For a movieless copy that
    // is A, B, C chosen and Z not, so selected is 3.
    for (const QByteArray& base : plan.pairs + passedOver() + QList<QByteArray>{Unselected}) {
        if (!now.files.count(plan.source.index(base))) continue;
        const bool chosen = base != Unselected;
        rows.push_back({QString::fromLatin1(base + ".MAI"), chosen});
        selected += chosen;
    }
    TestHost runHost(messages, questions, progress, window, &dialogs);
    // A delete takes a ParamFile and no destination. The transfer command receives the operation
    // and both places.
    if (scenario.kind == Kind::Delete) {
        ParamFile param;
        PairDeleteRun run(runServices, runHost, param);
        run.run({scenario.sourceDrive, scenario.sourceFolder, rows, selected});
        return run.outcomes();
    }
    const Operation kind = scenario.kind == Kind::Move ? Operation::Move : Operation::Copy;
    PairTransferRun run(runServices, runHost);
    run.run({kind, scenario.sourceDrive, scenario.sourceFolder, scenario.destinationDrive, scenario.destinationFolder,
             rows, selected});
    return run.outcomes();
}

PairRunScene::Ran PairRunScene::runFrom(const FileTree& tree) {
    // Each replay starts from a fresh model loaded with the given tree, with its own message store
    // and status window.
    ModelFileSystem model(volumes());
    model.load(tree);
    KeptMessages messages;
    StatusWindow window(scenario.cardFolders);
    run(model, window, messages);
    return {model.tree(), messages.shown};
}

QStringList PairRunScene::recovered(const FileTree& tree) {
    // Replays are memoized per tree, so each distinct tree runs once and distinctNextRuns counts
    // them.
    const auto cached = recoveries_.find(tree);
    if (cached != recoveries_.end()) return cached->second;
    const Ran ran = runFrom(tree);
    // A move that was done leaves the next run nothing to take into the destination's folders.
    bool anyPair = false;
    // True when any taken pair still has its source index file, so the next run still had
    // something to carry.
    for (const QByteArray& base : plan.pairs + passedOver()) anyPair |= tree.files.count(plan.source.index(base)) > 0;
    QStringList problems = recoveryViolations(plan, ran.tree, anyPair);
    // Every message the next run shows is recorded as a problem.
    for (const QString& message : ran.messages) problems << QStringLiteral("the next run said: ") + message;
    return recoveries_[tree] = problems;
}

std::string PairRunScene::shortened(QString text) const {
    const QString root = drives.hostPath(QStringLiteral("c:"));
    // Removes everything up to and including the last '/' of c:'s host path. If c: maps to
    // /tmp/x/c, the text loses "/tmp/x/". The copy in text is changed, not the caller's string.
    return text.replace(root.left(root.lastIndexOf(QLatin1Char('/')) + 1), QString()).toStdString();
}

}  // namespace zelvorn::testing
