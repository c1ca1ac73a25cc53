// Every crash point of a copy, a move and a delete of movie pairs, on a file system in memory
// that forgets what was not flushed: each state a power cut may leave keeps the pairs whole, and
// the next run over the same folders puts it right.

#include "tests/support/pair_run_scenarios.h"

#include <gtest/gtest.h>
#include <iostream>

namespace zelvorn {
namespace {

using testing::FileTree;
using testing::ModelFileSystem;
using testing::RunCase;

class CrashStates : public ::testing::TestWithParam<RunCase> {
protected:
    testing::PairRunScene scene{GetParam()};
    const RunCase& scenario = scene.scenario;
    const testing::PairRunPlan& plan = scene.plan;
};

TEST_P(CrashStates, EveryStateAPowerCutMayLeaveKeepsThePairsAndTheNextRunPutsItRight) {
    ModelFileSystem model(scene.volumes());
    model.load(plan.before);
    if (!scenario.fault.isEmpty()) model.failCall(scenario.fault, EIO);
    testing::KeptMessages messages;
    testing::StatusWindow window(scenario.cardFolders);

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
            for (const QString& p : scene.recovered(state.tree)) problems << QStringLiteral("after the next run: ") + p;
            if (problems.isEmpty()) continue;
            if (++broken <= 5)
                shown << QStringLiteral("power cut after %1 calls, before \"%2\"\n  state: %3\n  %4")
                             .arg(model.calls())
                             .arg(next, state.how, problems.join(QStringLiteral("\n  ")));
        }
    };
    model.beforeEachCall(check);
    scene.run(model, window, messages);
    check(QStringLiteral("(the end of the run)"));
    model.beforeEachCall({});

    // The run itself: a planned failure told, with the question whether to go on; the rest done.
    EXPECT_EQ(messages.shown.size(), scenario.fault.isEmpty() ? 0 : 2)
        << scene.shortened(messages.shown.join(QLatin1Char('\n')));
    const FileTree end = model.tree();
    EXPECT_EQ(testing::crashViolations(plan, end, window.reportedDone), QStringList());
    if (scenario.fault.isEmpty()) {
        EXPECT_EQ(testing::recoveryViolations(plan, end), QStringList()) << "every pair done";
    }
    for (const auto& [path, bytes] : end.files) EXPECT_FALSE(testing::isHidden(path)) << path.toStdString();
    EXPECT_EQ(broken, 0) << broken << " of " << states << " crash states break a promise; the first of them:\n"
                         << scene.shortened(shown.join(QStringLiteral("\n")))
                         << "\nthe calls of the run that change the disk:\n"
                         << scene.shortened(model.changes().join(QStringLiteral("\n")));
    std::cout << "[ figures  ] " << scenario.name << ": " << model.calls() << " calls recorded, " << points
              << " crash points with a new state, " << states << " crash states checked, " << scene.distinctNextRuns()
              << " distinct next runs; at most " << model.mostPendingSteps() << " pending steps and "
              << model.mostPendingFiles() << " files with pending data at once, " << model.boundedPoints()
              << " points bounded\n";
}

// The runs the error explorer goes through too, and runs that undo a pair on purpose.
std::vector<RunCase> runs() {
    std::vector<RunCase> all = testing::pairRuns();
    for (const RunCase& run : testing::pairRunsWithAFailure()) all.push_back(run);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Runs, CrashStates, ::testing::ValuesIn(runs()), testing::runName);

}  // namespace
}  // namespace zelvorn
