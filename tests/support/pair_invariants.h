#pragma once
// What a copy, move or delete of movie pairs may leave at any instant, and what the next run over
// the same folders must leave: checked on a tree of paths and bytes, whether the tree is a crash
// state of the model file system or a real disk after a killed run.

#include "tests/support/file_tree.h"
#include "tests/support/print_qstring.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zelvorn::testing {

// Where a side keeps its pairs: the card's two folders, or one folder for both halves.
struct PairPlace {
    QByteArray indexFolder;
    QByteArray movieFolder;
    QByteArray index(const QByteArray& base) const { return indexFolder + '/' + base + ".MAI"; }
    QByteArray movie(const QByteArray& base) const { return movieFolder + '/' + base + ".MQV"; }
};

struct PairRunPlan {
    enum class Kind { Copy, Move, Delete };
    Kind kind = Kind::Copy;
    PairPlace source;
    PairPlace destination;    // none for a delete
    QList<QByteArray> pairs;  // the base names the run takes, in its order
    FileTree before;          // the folders as the run found them
    // A move within one file system without hard links takes two renames: between them the
    // halves are apart, both present.
    bool halvesMayPart = false;
    // Pairs the run fails on purpose. Once told, a failed pair leaves nothing at the destination
    // where nothing was, and a move's stays whole at its source.
    QList<QByteArray> failing;
};

// Each promise a state breaks, in words; empty when it keeps them all. reportedDone: the pairs
// the run had told the user it had finished, done or failed.
QStringList crashViolations(const PairRunPlan& plan, const FileTree& state, int reportedDone);
// The same for the state after the next complete run, which also leaves every pair done and no
// hidden file in a folder it wrote into (wroteToDestination: it had a pair to take there; hidden
// files elsewhere wait for a run that does).
QStringList recoveryViolations(const PairRunPlan& plan, const FileTree& state, bool wroteToDestination = true);

// After a run that met errors, or a power cut after one: no index file under its name without
// its movie file, nothing lost (a move's pair whole in one of its places, a copy's source as it
// was), and each pair in done (those the run reported done without a word of failure) done.
QStringList errorViolations(const PairRunPlan& plan, const FileTree& state, const QList<QByteArray>& done);
// After a run whose one error came before an older movie file at the destination was replaced:
// the older pair whole there again.
QStringList olderPairViolations(const PairRunPlan& plan, const FileTree& state);
// The pairs that are done in state: whole at the destination and, for a move, gone from the
// source; for a delete, gone.
QList<QByteArray> donePairs(const PairRunPlan& plan, const FileTree& state);

}  // namespace zelvorn::testing
