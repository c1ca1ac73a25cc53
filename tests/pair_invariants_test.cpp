// The promises the crash tests check, each shown broken once on a small tree: a checker that
// lets a broken state pass would make every crash test pass with it.

#include "tests/support/pair_invariants.h"

#include <gtest/gtest.h>
#include <functional>

namespace zelvorn {
namespace {

using testing::FileTree;
using testing::PairRunPlan;
using Kind = PairRunPlan::Kind;

// Source keeps both halves of a pair in one folder, while Card names two different folders, so a
// pair on the card spans two folders.
const testing::PairPlace Source{"/c/M", "/c/M"};
const testing::PairPlace Card{"/e/I", "/e/Q"};

// Builds a one-pair plan for "A". A delete gets an empty destination; every other kind goes to
// Card.
PairRunPlan plan(Kind kind, bool halvesMayPart = false) {
    PairRunPlan p;
    p.kind = kind;
    p.source = Source;
    p.destination = kind == Kind::Delete ? testing::PairPlace{} : Card;
    p.pairs = {"A"};
    p.halvesMayPart = halvesMayPart;
    // The unrelated "/e/OTHER" file is what lets a case show that the run must leave files outside
    // its pairs alone.
    p.before.files = {{Source.index("A"), "index A"}, {Source.movie("A"), "movie A"}, {"/e/OTHER", "other"}};
    return p;
}

TEST(PairInvariants, EachBrokenPromiseIsFoundAndAWholeStatePasses) {
    const QByteArray sourceIndex = Source.index("A"), sourceMovie = Source.movie("A");
    const QByteArray cardIndex = Card.index("A"), cardMovie = Card.movie("A");
    const struct {
        const char* what;
        PairRunPlan plan;
        std::function<void(FileTree&)> change;  // from the tree before the run
        // How many pairs the run claimed finished; with the single pair "A" this is 0 or 1.
        int reportedDone;
        // Expected result of crashViolations on the changed tree: true means it must report
        // something.
        bool breaksAtTheCrash;
        // Expected result of recoveryViolations, which checks the same tree with no reported
        // count.
        bool breaksAfterTheNextRun;
    } cases[] = {
        {"a copy done", plan(Kind::Copy),
         [&](FileTree& t) {
             // A whole pair on the card with the source untouched is the passing baseline for a
             // copy.
             t.files[cardIndex] = "index A";
             t.files[cardMovie] = "movie A";
         },
         1, false, false},
        {"a copy's movie file arrived alone, and a hidden file", plan(Kind::Copy),
         [&](FileTree& t) {
             // A lone movie file plus a hidden working file is accepted at the crash but must not
             // outlast the next run.
             t.files[cardMovie] = "movie A";
             t.files["/e/Q/.A.MQV.zelvorn-part"] = "mov";
         },
         0, false, true},
        {"an index file without its movie file", plan(Kind::Copy), [&](FileTree& t) { t.files[cardIndex] = "index A"; },
         0, true, true},
        {"half a movie file under its name", plan(Kind::Copy),
         [&](FileTree& t) {
             // The bytes "mov" stand in for a truncated movie under its final name, beside a whole
             // index file.
             t.files[cardIndex] = "index A";
             t.files[cardMovie] = "mov";
         },
         0, true, true},
        {"a file the run had no business with is gone", plan(Kind::Copy),
         [](FileTree& t) { t.files.erase("/e/OTHER"); }, 0, true, true},
        {"a copy's source is gone", plan(Kind::Copy),
         [&](FileTree& t) {
             // A copy that lost its source movie breaks both checks even though the card holds a
             // whole pair.
             t.files.erase(sourceMovie);
             t.files[cardIndex] = "index A";
             t.files[cardMovie] = "movie A";
         },
         0, true, true},
        {"a pair reported done is not at the destination", plan(Kind::Copy), [](FileTree&) {}, 1, true, true},
        {"a move's halves in two places", plan(Kind::Move),
         [&](FileTree& t) {
             // The index file arrived while the movie file is still at the source, so the pair is
             // split.
             t.files.erase(sourceIndex);
             t.files[cardIndex] = "index A";
         },
         0, true, true},
        {"a move within FAT between its two renames", plan(Kind::Move, true),
         [&](FileTree& t) {
             // halvesMayPart is true here, so the movie file alone on the card, with its index
             // file still at the source, passes both checks.
             t.files.erase(sourceMovie);
             t.files[cardMovie] = "movie A";
         },
         0, false, false},
        {"a move whose source index file stayed", plan(Kind::Move),
         [&](FileTree& t) {
             // The move is reported done and its movie file is gone from the source, yet the
             // source index file remains.
             t.files.erase(sourceMovie);
             t.files[cardIndex] = "index A";
             t.files[cardMovie] = "movie A";
         },
         1, true, true},
        {"a delete whose index file went first", plan(Kind::Delete), [&](FileTree& t) { t.files.erase(sourceIndex); },
         0, false, false},
        {"a delete reported done whose movie file stayed", plan(Kind::Delete),
         [&](FileTree& t) { t.files.erase(sourceIndex); }, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy of the plan's before tree, so cases never see each
        // other's edits.
        FileTree state = c.plan.before;
        c.change(state);
        // gtest evaluates the streamed text only when the expectation fails, so the checker runs a
        // second time only to print its violations.
        EXPECT_EQ(!testing::crashViolations(c.plan, state, c.reportedDone).isEmpty(), c.breaksAtTheCrash)
            << testing::crashViolations(c.plan, state, c.reportedDone).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(!testing::recoveryViolations(c.plan, state).isEmpty(), c.breaksAfterTheNextRun)
            << testing::recoveryViolations(c.plan, state).join(QLatin1Char('\n')).toStdString();
    }
}

// After an error a failed pair may stay where the error left it, whole, but it is not done; what
// the run reported done must be.
TEST(PairInvariants, AfterAnErrorAFailedPairMayStayWhereItIsButIsNotDone) {
    const PairRunPlan move = plan(Kind::Move);
    FileTree leftAtSource = move.before;  // arrived, and the source's movie file could not go
    // The index file left the source and the whole pair is on the card, but the source movie file
    // is still there.
    leftAtSource.files.erase(Source.index("A"));
    leftAtSource.files[Card.index("A")] = "index A";
    leftAtSource.files[Card.movie("A")] = "movie A";
    EXPECT_EQ(testing::errorViolations(move, leftAtSource, {}), QStringList());
    // donePairs does not count the pair while the source movie file remains.
    EXPECT_EQ(testing::donePairs(move, leftAtSource), QList<QByteArray>());
    leftAtSource.files.erase(Source.movie("A"));
    // Once the source movie file is gone too, the move counts as done.
    EXPECT_EQ(testing::donePairs(move, leftAtSource), QList<QByteArray>{"A"});

    // Nothing changed from before, yet "A" is claimed done, which yields exactly two violations.
    EXPECT_EQ(testing::errorViolations(move, move.before, {"A"}).size(), 2) << "reported done, still at the source";
    FileTree halfGone = move.before;
    halfGone.files.erase(Source.movie("A"));
    // Only the source index file remains, so the movie half is nowhere.
    EXPECT_FALSE(testing::errorViolations(move, halfGone, {}).isEmpty()) << "an index file alone, and a pair lost";
}

}  // namespace
}  // namespace zelvorn
