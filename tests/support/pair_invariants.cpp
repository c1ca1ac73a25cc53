#include "tests/support/pair_invariants.h"

#include <optional>
#include <set>
#include <utility>

namespace zelvorn::testing {

namespace {

using Kind = PairRunPlan::Kind;

class Checker {
public:
    Checker(const PairRunPlan& plan, const FileTree& state) : plan_(plan), state_(state) {}

    // Every file under its final name is some whole version of itself, and nothing the user
    // did not agree to lose is gone.
    void filesWhole() {
        std::set<QByteArray> paths;
        for (const auto& [path, bytes] : plan_.before.files) paths.insert(path);
        for (const auto& [path, bytes] : state_.files) paths.insert(path);
        for (const QByteArray& path : paths) {
            if (isHidden(path)) continue;
            const auto had = found(plan_.before, path);
            const auto has = found(state_, path);
            if (has) {
                if (has != had && has != arriving(path))
                    fail(path, QStringLiteral("holds %1 bytes that are no whole version of it").arg(has->size()));
            } else if (had && !mayGo(path)) {
                fail(path, QStringLiteral("is gone"));
            }
        }
    }

    // An index file under its final name has its movie file beside it, in the card's layout or the
    // folder's, and one whose bytes it stood beside before the run, whichever of the two is new.
    void indexesHaveMovies() {
        std::set<std::pair<QByteArray, QByteArray>> stoodTogether;
        for (const auto& [path, bytes] : plan_.before.files)
            if (const auto movie = movieOf(plan_.before, path)) stoodTogether.insert({bytes, *movie});
        for (const auto& [path, bytes] : state_.files) {
            if (isHidden(path) || !path.endsWith(".MAI")) continue;
            const QByteArray base = nameOf(path).chopped(4);
            const QByteArray movie = movieFolderFor(folderOf(path)) + '/' + base + ".MQV";
            const auto has = found(state_, movie);
            if (!has) {
                // A pair the run found without its movie file is none of its doing.
                const bool foundSo = found(plan_.before, path) && !found(plan_.before, movie);
                if (!foundSo && !partedByTwoRenames(base, path))
                    fail(path, QStringLiteral("is an index file without its movie file"));
            } else if (!stoodTogether.count({bytes, *has})) {
                fail(path, QStringLiteral("is an index file beside a movie file it never stood beside"));
            }
        }
    }

    // Where an error (not a power cut) came before the older movie file was replaced, the older
    // pair is whole again: its index file came back.
    void olderPairsWhole() {
        if (plan_.kind == Kind::Delete) return;
        for (const QByteArray& base : plan_.pairs) {
            const QByteArray index = plan_.destination.index(base), movie = plan_.destination.movie(base);
            const auto olderIndex = found(plan_.before, index), olderMovie = found(plan_.before, movie);
            if (olderIndex && found(state_, movie) == olderMovie && found(state_, index) != olderIndex)
                fail(index, QStringLiteral("is not the older index file again, though its movie file is as it was"));
        }
    }

    // The pairs the run had reported done are done, whatever came after.
    void reportedPairsDone(int reportedDone) {
        for (int i = 0; i < reportedDone && i < plan_.pairs.size(); ++i) {
            if (plan_.failing.contains(plan_.pairs[i]))
                pairUndone(plan_.pairs[i]);
            else
                pairDone(plan_.pairs[i], "was reported done", false);
        }
    }

    // A move keeps each pair whole in one of its two places at every instant.
    void movedPairsWholeSomewhere() {
        if (plan_.kind != Kind::Move) return;
        for (const QByteArray& base : plan_.pairs) {
            if (wholeAt(plan_.source, base) || wholeAt(plan_.destination, base)) continue;
            const bool indexSomewhere = isNew(plan_.source.index(base), sourceIndex(base)) ||
                                        isNew(plan_.destination.index(base), sourceIndex(base));
            const bool movieSomewhere = isNew(plan_.source.movie(base), sourceMovie(base)) ||
                                        isNew(plan_.destination.movie(base), sourceMovie(base));
            if (plan_.halvesMayPart && indexSomewhere && movieSomewhere) continue;
            problems_ << QStringLiteral("pair %1 is whole in neither place").arg(QString::fromUtf8(base));
        }
    }

    void noHiddenFiles(bool inDestination) {
        for (const auto& [path, bytes] : state_.files) {
            const QByteArray folder = folderOf(path);
            const bool destination = folder == plan_.destination.indexFolder || folder == plan_.destination.movieFolder;
            if (isHidden(path) && (inDestination || !destination))
                fail(path, QStringLiteral("is a hidden file left behind"));
        }
    }

    void allPairsDone() {
        for (const QByteArray& base : plan_.pairs) {
            // A pair split by two renames has no index file beside its movie file for the next
            // run to find; nothing of it is lost.
            if (plan_.halvesMayPart && found(state_, plan_.source.index(base)) &&
                !found(state_, plan_.source.movie(base)))
                continue;
            // A crash after a delete's or a move's index file went may leave the movie file behind,
            // where no list shows it and no run finds it.
            pairDone(base, "is not done after the next run", true);
        }
    }

    QStringList problems() const { return problems_; }

    // Whole at the destination, and a move's index file gone from the source; a delete's pair gone.
    void pairDone(const QByteArray& base, const char* why, bool movieMayStay) {
        const QString pair = QStringLiteral("pair %1 ").arg(QString::fromUtf8(base)) + QLatin1String(why);
        if (plan_.kind == Kind::Delete) {
            if (found(state_, plan_.source.index(base)) || (!movieMayStay && found(state_, plan_.source.movie(base))))
                problems_ << pair + QStringLiteral(" but is still there");
            return;
        }
        if (!wholeAt(plan_.destination, base))
            problems_ << pair + QStringLiteral(" but is not whole at the destination");
        if (plan_.kind == Kind::Move && found(state_, plan_.source.index(base)))
            problems_ << pair + QStringLiteral(" but its index file is still at the source");
    }

private:
    void fail(const QByteArray& path, const QString& what) { problems_ << QString::fromUtf8(path) + ' ' + what; }

    static std::optional<QByteArray> found(const FileTree& tree, const QByteArray& path) {
        const auto it = tree.files.find(path);
        return it == tree.files.end() ? std::nullopt : std::optional(it->second);
    }

    QByteArray sourceIndex(const QByteArray& base) const {
        return found(plan_.before, plan_.source.index(base)).value_or("(none)");
    }
    QByteArray sourceMovie(const QByteArray& base) const {
        return found(plan_.before, plan_.source.movie(base)).value_or("(none)");
    }

    // The new version a copy or a move brings to a path of the destination.
    std::optional<QByteArray> arriving(const QByteArray& path) const {
        if (plan_.kind == Kind::Delete) return std::nullopt;
        for (const QByteArray& base : plan_.pairs) {
            if (path == plan_.destination.index(base)) return sourceIndex(base);
            if (path == plan_.destination.movie(base)) return sourceMovie(base);
        }
        return std::nullopt;
    }

    // A move may take its source away; a delete its pairs. What stood at the destination under a
    // pair's names the user agreed to replace, and a replace passes through "no index file".
    bool mayGo(const QByteArray& path) const {
        for (const QByteArray& base : plan_.pairs) {
            if (plan_.kind != Kind::Copy && (path == plan_.source.index(base) || path == plan_.source.movie(base)))
                return true;
            if (plan_.kind != Kind::Delete &&
                (path == plan_.destination.index(base) || path == plan_.destination.movie(base)))
                return true;
        }
        return false;
    }

    // The movie file beside an index file of tree, if there is one.
    std::optional<QByteArray> movieOf(const FileTree& tree, const QByteArray& path) const {
        if (isHidden(path) || !path.endsWith(".MAI")) return std::nullopt;
        return found(tree, movieFolderFor(folderOf(path)) + '/' + nameOf(path).chopped(4) + ".MQV");
    }

    QByteArray movieFolderFor(const QByteArray& indexFolder) const {
        for (const PairPlace* place : {&plan_.source, &plan_.destination})
            if (!place->indexFolder.isEmpty() && place->indexFolder == indexFolder) return place->movieFolder;
        return indexFolder;
    }

    bool partedByTwoRenames(const QByteArray& base, const QByteArray& indexPath) const {
        return plan_.halvesMayPart && plan_.pairs.contains(base) && indexPath == plan_.source.index(base) &&
               isNew(plan_.destination.movie(base), sourceMovie(base));
    }

    bool isNew(const QByteArray& path, const QByteArray& bytes) const { return found(state_, path) == bytes; }

    bool wholeAt(const PairPlace& place, const QByteArray& base) const {
        return isNew(place.index(base), sourceIndex(base)) && isNew(place.movie(base), sourceMovie(base));
    }

    void pairUndone(const QByteArray& base) {
        if (plan_.kind == Kind::Delete) return;
        for (const QByteArray& path : {plan_.destination.index(base), plan_.destination.movie(base)})
            if (!found(plan_.before, path) && found(state_, path))
                fail(path, QStringLiteral("is left of a failed pair"));
        if (plan_.kind == Kind::Move && !wholeAt(plan_.source, base))
            problems_ << QStringLiteral("pair %1 failed but is not whole at its source").arg(QString::fromUtf8(base));
    }

    const PairRunPlan& plan_;
    const FileTree& state_;
    QStringList problems_;
};

}  // namespace

QStringList crashViolations(const PairRunPlan& plan, const FileTree& state, int reportedDone) {
    Checker checker(plan, state);
    checker.filesWhole();
    checker.indexesHaveMovies();
    checker.reportedPairsDone(reportedDone);
    checker.movedPairsWholeSomewhere();
    return checker.problems();
}

QStringList recoveryViolations(const PairRunPlan& plan, const FileTree& state, bool wroteToDestination) {
    Checker checker(plan, state);
    checker.filesWhole();
    checker.indexesHaveMovies();
    checker.movedPairsWholeSomewhere();
    checker.noHiddenFiles(wroteToDestination || plan.kind == Kind::Delete);
    checker.allPairsDone();
    return checker.problems();
}

QStringList errorViolations(const PairRunPlan& plan, const FileTree& state, const QList<QByteArray>& done) {
    Checker checker(plan, state);
    checker.filesWhole();
    checker.indexesHaveMovies();
    checker.movedPairsWholeSomewhere();
    for (const QByteArray& base : done) checker.pairDone(base, "was reported done", false);
    return checker.problems();
}

QStringList olderPairViolations(const PairRunPlan& plan, const FileTree& state) {
    Checker checker(plan, state);
    checker.olderPairsWhole();
    return checker.problems();
}

QList<QByteArray> donePairs(const PairRunPlan& plan, const FileTree& state) {
    QList<QByteArray> done;
    for (const QByteArray& base : plan.pairs) {
        Checker checker(plan, state);
        checker.pairDone(base, "", false);
        // A move that left its movie file at the source is not done either.
        const bool movieLeft = plan.kind == Kind::Move && state.files.count(plan.source.movie(base));
        if (checker.problems().isEmpty() && !movieLeft) done << base;
    }
    return done;
}

}  // namespace zelvorn::testing
