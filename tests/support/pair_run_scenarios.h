#pragma once
// The copy, move and delete runs of movie pairs that the crash-state test and the error explorer
// both go through, each over the model file system: the folders they start from, the run as the
// window would start it, and what the next run over the same folders leaves.

#include "movies/movie_pairs.h"
#include "platform/operation.h"
#include "tests/support/agreeing_services.h"
#include "tests/support/model_file_system.h"
#include "tests/support/pair_invariants.h"
#include "tests/support/temp_drives.h"
#include "tests/support/test_host.h"
#include "transfer/file_operation.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace zelvorn::testing {

// One run of the pair commands as the window would start it, over whatever file system it is given.
struct RunCase {
    const char* name;
    PairRunPlan::Kind kind;
    QString sourceDrive = QStringLiteral("c:");
    QString sourceFolder = QStringLiteral("\\M");
    QString destinationDrive = QStringLiteral("e:");  // none for a delete
    QString destinationFolder = Base_Movie_Dir;
    bool cardFolders = true;            // the destination is the card's base directory
    QList<QByteArray> olderPairs = {};  // already at the destination, to be replaced
    // Movie files alone at the destination under the names of pairs the run takes, as a crash
    // leaves them.
    QList<QByteArray> loneMovies = {};
    // Index files alone at the destination under the names of pairs the run takes, their movie
    // files gone.
    QList<QByteArray> loneIndexes = {};
    // A pair without its movie file, selected after the others: a delete takes it as one of its
    // pairs, a copy or a move passes it over.
    QByteArray movieless = {};

    bool destinationFoldersThere = true;
    bool indexFolderThere = true;  // of the card's two folders, the index files' one
    bool halvesMayPart = false;
    // A call that fails, as the model's log writes it, and the pair it fails: the run undoes
    // that pair, says so, and goes on.
    QString fault = {};
    QByteArray failing = {};
};

void PrintTo(const RunCase& scenario, std::ostream* out);
std::string runName(const ::testing::TestParamInfo<RunCase>& run);

// The runs as the user starts them, with nothing planned to fail.
std::vector<RunCase> pairRuns();
// Runs with one call planned to fail, whose undoing has to be as durable as the run.
std::vector<RunCase> pairRunsWithAFailure();

// The texts of a run that are no failure: its question whether to go on, and its cancel.
bool isContinueQuestion(const QString& message);
bool isFailureMessage(const QString& message);

class PairRunScene {
public:
    explicit PairRunScene(const RunCase& scenario);
    PairRunScene(const PairRunScene&) = delete;
    PairRunScene& operator=(const PairRunScene&) = delete;

    std::vector<ModelFileSystem::Volume> volumes() const;
    QByteArray host(const QString& drivePath) const;
    // A pair's files as the run's messages name them: the source's index and movie file, then the
    // destination's.
    QStringList drivePaths(const QByteArray& base) const;
    // The pairs the run is given that plan.pairs leaves out: a movieless pair it passes over.
    QList<QByteArray> passedOver() const;

    FileOperationServices services(ModelFileSystem& model) { return {drives.table(), model, questions, progress}; }
    // Runs the scenario's command over the model, on the pairs whose index files are at the source,
    // with messages its own; gives the record of where each file ended up.
    std::vector<Outcome> run(ModelFileSystem& model, StatusWindow& window, MessageBoxService& messages);

    struct Ran {
        FileTree tree;
        QStringList messages;
    };
    // A whole run over a fresh model that starts from tree.
    Ran runFrom(const FileTree& tree);
    // What the next run leaves after a crash or an error left tree, and what it broke; each tree
    // is run once.
    QStringList recovered(const FileTree& tree);
    int distinctNextRuns() const { return static_cast<int>(recoveries_.size()); }

    // Paths below the drives' common folder, for a failure's reader.
    std::string shortened(QString text) const;

    const RunCase scenario;
    PairRunPlan plan;

private:
    PairPlace place(const QString& drive, const QString& folder, bool cardFolders) const;
    FileTree seeded() const;

    TempDrives drives{"ce"};  // the drive table's folders; the files live in the model
    AgreeingQuestions questions;
    AgreeingDialogs dialogs;
    DirectProgress progress;
    std::map<FileTree, QStringList> recoveries_;
};

}  // namespace zelvorn::testing
