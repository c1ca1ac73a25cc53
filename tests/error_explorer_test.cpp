// Every error a card may give, at every call of a copy, a move and a delete of movie pairs, on
// the model file system: each call of a run that met no error is made to fail in turn (EIO once,
// ENOSPC once, read-only from there on, the card gone from there on). After each, no pair is
// lost or left as an index file alone, what the run reported done is done, the failure is told
// once and names the file at fault, the next run puts everything right, and a power cut at any
// point after the error keeps the pairs whole too.

#include "tests/support/pair_run_scenarios.h"
#include "tests/support/record_check.h"
#include "texts/texts.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <iostream>

namespace zelvorn {
namespace {

using testing::FileTree;
using testing::ModelFileSystem;
using testing::RunCase;
using Kind = testing::PairRunPlan::Kind;
using testing::Step;
using Fault = ModelFileSystem::Fault;

const QString Not_Ready = QStringLiteral("ドライブの準備が出来ていないか、取り外されました。");

struct Mode {
    Fault fault;
    int err;
    const char* name;
};
const Mode Eio{Fault::Once, EIO, "EIO once"};
const Mode Enospc{Fault::Once, ENOSPC, "ENOSPC once"};
const Mode ReadOnly{Fault::ReadOnly, EROFS, "EROFS from here on (remounted read-only)"};
const Mode Gone{Fault::Gone, 0, "the card goes from here on"};

// The errors a real card can give at a call.
std::vector<Mode> modesFor(const ModelFileSystem& model, const ModelFileSystem::Call& call) {
    std::vector<Mode> modes = {Eio};
    switch (call.kind) {
    case Step::CreateNew:
    case Step::Write:
    case Step::CopyRange:
    case Step::Rename:
    case Step::Link:
    case Step::MakeFolder:
        modes.push_back(Enospc);
        break;
    default:
        break;
    }
    if (call.writes) modes.push_back(ReadOnly);
    for (const int volume : call.volumes)
        if (model.isFat(volume)) {
            modes.push_back(Gone);
            break;
        }
    return modes;
}

enum class Side { Source, Destination, Either };

struct Shown {
    QString text;
    int pairInHand;
};

// Every message kept with the pair in hand as it showed; a Yes/No box is answered Yes.
class ToldMessages final : public MessageBoxService {
public:
    MessageAnswer show(const QString& text, const QString&, MessageButtons buttons) override {
        shown.push_back({text, window ? window->pairInHand : -1});
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

    const testing::StatusWindow* window = nullptr;
    std::vector<Shown> shown;
};

// One faulted run that broke a promise.
struct Broken {
    int call;
    QString mode;
    int pair;  // in hand when the fault struck
    QStringList problems;
    std::vector<Shown> messages;
};

class ErrorExplorer : public ::testing::TestWithParam<RunCase> {
protected:
    ErrorExplorer() {
        // A side's two folders and every folder above them, up to its drive's root.
        const auto folders = [&](const testing::PairPlace& place, const QString& drive) {
            std::set<QByteArray> all = {scene.host(drive)};
            for (QByteArray up : {place.indexFolder, place.movieFolder})
                for (; !all.count(up); up = testing::folderOf(up)) all.insert(up);
            return all;
        };
        sourceFolders_ = folders(plan.source, scenario.sourceDrive);
        if (scenario.kind != Kind::Delete) destinationFolders_ = folders(plan.destination, scenario.destinationDrive);
        for (const QByteArray& base : plan.pairs + scene.passedOver()) pairPaths_.push_back(scene.drivePaths(base));
    }

    // The side of the pair a call acts on: by the folder it names, or the folder of the file.
    Side sideOf(const ModelFileSystem::Call& call) const {
        bool source = false, destination = false;
        for (const QByteArray& path : call.paths) {
            const bool isFolder = sourceFolders_.count(path) || destinationFolders_.count(path);
            const QByteArray folder = isFolder ? path : testing::folderOf(path);
            source |= sourceFolders_.count(folder) > 0;
            destination |= destinationFolders_.count(folder) > 0;
        }
        if (source == destination) return Side::Either;
        return source ? Side::Source : Side::Destination;
    }

    bool names(const QString& message, int pair, Side side = Side::Either) const {
        const QStringList& paths = pairPaths_[static_cast<size_t>(pair)];
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const bool sourcePath = i < 2;
            if (side == Side::Source && !sourcePath) continue;
            if (side == Side::Destination && sourcePath) continue;
            if (message.contains(paths[i])) return true;
        }
        return false;
    }
    // The pair a message tells of: the one whose file it names, else the one in hand as it showed.
    int pairOf(const Shown& message) const {
        for (int pair = 0; pair < static_cast<int>(pairPaths_.size()); ++pair)
            if (names(message.text, pair)) return pair;
        return message.pairInHand;
    }

    // The pairs the run has reached past without a word of failure about them; a pair skipped
    // because its movie file could not be measured is passed, not done.
    QList<QByteArray> reportedDone(int reached, const std::vector<Shown>& shown) const {
        QList<QByteArray> done;
        for (int pair = 0; pair < reached && pair < plan.pairs.size(); ++pair) {
            if (pair == quietlySkipped_) continue;
            bool told = false;
            for (const Shown& message : shown)
                told |= testing::isFailureMessage(message.text) && pairOf(message) == pair;
            if (!told) done << plan.pairs[pair];
        }
        return done;
    }

    // What the messages of a faulted run break: each failed pair told once, by a message that
    // names the file at fault, and a movie file's failure followed by the question to go on.
    QStringList messageViolations(const std::vector<Shown>& shown, const QList<QByteArray>& doneAtEnd,
                                  const QList<QByteArray>& reported, Mode mode, int pairAtFault, Side side,
                                  int reached) const {
        QStringList problems;
        // A delete ends at its first drive that is not ready, read-only or failing: the pairs after
        // it are never reached.
        bool deleteEnded = false;
        for (const Shown& message : shown)
            for (const Cause cause : {Cause::NotReady, Cause::ReadOnly, Cause::DeviceError})
                deleteEnded |= scenario.kind == Kind::Delete && message.text.contains(failureCause(cause, 0));
        std::vector<Shown> failures;
        for (const Shown& message : shown)
            if (testing::isFailureMessage(message.text)) failures.push_back(message);
        std::set<QString> texts;
        for (const Shown& message : failures) {
            if (!texts.insert(message.text).second)
                problems << QStringLiteral("a message was shown twice: ") + message.text;
            bool namesAPair = false;
            for (int pair = 0; pair < static_cast<int>(pairPaths_.size()); ++pair)
                namesAPair |= names(message.text, pair);
            if (!namesAPair && !message.text.contains(Not_Ready))
                problems << QStringLiteral("a message names no file of its pair: ") + message.text;
        }
        for (int pair = 0; pair < plan.pairs.size(); ++pair) {
            QStringList told;
            for (const Shown& message : failures)
                if (pairOf(message) == pair) told << message.text;
            const QString name = QString::fromLatin1(plan.pairs[pair]);
            if (told.size() > 1) problems << QStringLiteral("pair %1 was told %2 times").arg(name).arg(told.size());
            // A pair reported done and not done is already a broken promise of its own.
            if (told.isEmpty() && pair != quietlySkipped_ && !(deleteEnded && pair >= reached) &&
                cleanDone_.contains(plan.pairs[pair]) && !doneAtEnd.contains(plan.pairs[pair]) &&
                !reported.contains(plan.pairs[pair]))
                problems << QStringLiteral("pair %1 is not done and no message said so").arg(name);
            if (told.isEmpty() || pair < pairAtFault) continue;
            if (mode.fault == Fault::Gone) {
                if (!told.first().contains(Not_Ready))
                    problems << QStringLiteral("pair %1's message after the card went is not the not-ready one: ")
                                        .arg(name) +
                                    told.first();
            } else if (pair == pairAtFault) {
                bool atFault = false, namesAny = false;
                for (const QString& message : told) {
                    atFault |= names(message, pair, side);
                    namesAny |= names(message, pair);
                }
                if (namesAny && !atFault)
                    problems << QStringLiteral("pair %1's message names no %2 file: ")
                                        .arg(name, side == Side::Source ? QStringLiteral("source")
                                                                        : QStringLiteral("destination")) +
                                    told.first();
            }
        }
        if (scenario.kind == Kind::Delete) return problems;  // a delete goes on without asking
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!testing::isFailureMessage(shown[i].text) || !shown[i].text.contains(QStringLiteral(".MQV"))) continue;
            bool asked = false;
            for (size_t j = i + 1; j < shown.size() && !asked; ++j) {
                if (testing::isContinueQuestion(shown[j].text))
                    asked = true;
                else if (pairOf(shown[j]) != pairOf(shown[i]))
                    break;
            }
            if (!asked) problems << QStringLiteral("no question whether to go on after: ") + shown[i].text;
        }
        return problems;
    }

    // The run again from the start with the call numbered call failing as mode says.
    void explore(int call, const ModelFileSystem::Call& record, Mode mode) {
        ++faultedRuns_;
        // A size that cannot be read is no size: that pair is skipped without a word, as the
        // list skips it. A card that went is still told, by the steps that follow.
        const auto sizeRead = sizeReads_.find(call);
        quietlySkipped_ = sizeRead != sizeReads_.end() && mode.fault != Fault::Gone ? sizeRead->second : -1;
        ModelFileSystem model(scene.volumes());
        model.load(plan.before);
        model.failCallNumber(call, mode.fault, mode.err);
        ToldMessages messages;
        testing::StatusWindow window(scenario.cardFolders);
        messages.window = &window;

        std::vector<std::pair<QString, QStringList>> cuts;  // where a power cut broke what
        int pairAtFault = -1;
        uint64_t lastVersion = ~uint64_t{0};
        QList<QByteArray> lastDone = {"(none)"};
        // A power cut at any point after the error.
        const auto powerCut = [&](const QString& next) {
            if (model.calls() == call) pairAtFault = window.pairInHand;
            if (!model.faultStruck()) return;
            const QList<QByteArray> done = reportedDone(window.reportedDone, messages.shown);
            if (model.version() == lastVersion && done == lastDone) return;
            lastVersion = model.version();
            lastDone = done;
            for (const ModelFileSystem::CrashState& state : model.crashStates()) {
                ++statesBuilt_;
                if (!crashChecked_.insert({state.tree, done}).second) continue;
                ++statesChecked_;
                const QStringList broken = testing::errorViolations(plan, state.tree, done);
                if (!broken.isEmpty())
                    cuts.emplace_back(QStringLiteral("a power cut after %1 calls, before \"%2\" (%3): ")
                                          .arg(model.calls())
                                          .arg(next, state.how),
                                      broken);
            }
        };
        model.beforeEachCall(powerCut);
        const std::vector<Outcome> outcomes = scene.run(model, window, messages);
        powerCut(QStringLiteral("(the end of the run)"));
        model.beforeEachCall({});
        if (!model.faultStruck()) return;  // the run took another way
        ++struck_;

        const FileTree end = model.tree();
        const QList<QByteArray> done = reportedDone(window.reportedDone, messages.shown);
        const QStringList atTheEnd = testing::errorViolations(plan, end, done);
        QStringList problems;
        for (const QString& p : atTheEnd) problems << QStringLiteral("after the run: ") + p;
        // A card that goes or turns read-only may keep the older index file from coming back.
        if (mode.fault == Fault::Once)
            for (const QString& p : testing::olderPairViolations(plan, end))
                problems << QStringLiteral("after the run: ") + p;
        problems << messageViolations(messages.shown, testing::donePairs(plan, end), done, mode, pairAtFault,
                                      sideOf(record), window.reportedDone);
        QStringList failureMessages;
        for (const Shown& message : messages.shown)
            if (testing::isFailureMessage(message.text)) failureMessages << message.text;
        for (const QString& p : testing::recordViolations(scene, model, outcomes, end, failureMessages))
            problems << QStringLiteral("the record: ") + p;
        for (const QString& p : scene.recovered(end)) problems << QStringLiteral("after the next run: ") + p;
        // The first few power cuts that break more than the run's end already does.
        int shownCuts = 0;
        for (auto& [where, broken] : cuts) {
            broken.removeIf([&](const QString& p) { return atTheEnd.contains(p); });
            if (!broken.isEmpty() && ++shownCuts <= 2) problems << where + broken.join(QStringLiteral("; "));
        }
        if (!problems.isEmpty())
            broken_.push_back({call, QString::fromLatin1(mode.name), pairAtFault, problems, messages.shown});
    }

    // A violation's kind: its words, without the paths, pairs and messages that differ.
    static QString kindOf(QString problem) {
        static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
        static const QRegularExpression pair(QStringLiteral("pair [A-Z]\\b"));
        if (problem.startsWith(QStringLiteral("a power cut")))
            problem = QStringLiteral("a power cut after the error: ") +
                      problem.mid(problem.indexOf(QStringLiteral("): ")) + 3).section(QStringLiteral("; "), 0, 0);
        qsizetype words = 0;
        while (words < problem.size() && problem[words].unicode() < 0x80) ++words;
        problem.truncate(words);
        while (problem.endsWith(QLatin1Char(' ')) || problem.endsWith(QLatin1Char(':'))) problem.chop(1);
        return problem.replace(path, QStringLiteral("<file>")).replace(pair, QStringLiteral("pair _"));
    }

    // Each kind of broken promise, how often, and the first faulted run that shows it, in full.
    std::string report(const ModelFileSystem& clean) const {
        std::map<QString, std::pair<int, size_t>> kinds;
        for (size_t run = 0; run < broken_.size(); ++run)
            for (const QString& problem : broken_[run].problems) {
                auto& [count, first] = kinds.try_emplace(kindOf(problem), 0, run).first->second;
                ++count;
            }
        QString text = QStringLiteral("%1 of %2 faulted runs break a promise, in %3 ways:\n")
                           .arg(broken_.size())
                           .arg(faultedRuns_)
                           .arg(kinds.size());
        std::map<size_t, int> shownAs;
        int number = 0;
        for (const auto& [kind, seen] : kinds) {
            ++number;
            text += QStringLiteral("[%1] %2 times: %3\n").arg(number).arg(seen.first).arg(kind);
            if (const auto same = shownAs.find(seen.second); same != shownAs.end()) {
                text += QStringLiteral("  first in the run shown under [%1]\n").arg(same->second);
                continue;
            }
            shownAs[seen.second] = number;
            const Broken& b = broken_[seen.second];
            text += QStringLiteral("  %1: call %2 \"%3\" fails, %4, pair %5 in hand\n")
                        .arg(QLatin1String(scenario.name))
                        .arg(b.call)
                        .arg(clean.log()[b.call], b.mode)
                        .arg(b.pair >= 0 && b.pair < plan.pairs.size() ? QString::fromLatin1(plan.pairs[b.pair])
                                                                       : QStringLiteral("(none)"));
            for (const QString& problem : b.problems) text += QStringLiteral("    - ") + problem + QLatin1Char('\n');
            text += QStringLiteral("    messages shown:\n");
            for (const Shown& message : b.messages)
                text += QStringLiteral("    > ") +
                        QString(message.text).replace(QLatin1Char('\r'), QStringLiteral(" / ")) + QLatin1Char('\n');
        }
        text += QStringLiteral("The calls of the run without errors that change the disk:\n") +
                clean.changes().join(QLatin1Char('\n'));
        return scene.shortened(text);
    }

    testing::PairRunScene scene{GetParam()};
    const RunCase& scenario = scene.scenario;
    const testing::PairRunPlan& plan = scene.plan;
    std::set<QByteArray> sourceFolders_, destinationFolders_;
    std::vector<QStringList> pairPaths_;
    QList<QByteArray> cleanDone_;
    std::set<std::pair<FileTree, QList<QByteArray>>> crashChecked_;
    std::vector<Broken> broken_;
    // The calls that read a pair's movie file size, the first to ask after that file, with the pair.
    std::map<int, int> sizeReads_;
    int quietlySkipped_ = -1;
    int faultedRuns_ = 0, struck_ = 0;
    long statesBuilt_ = 0, statesChecked_ = 0;
};

TEST_P(ErrorExplorer, EveryErrorACardMayGiveKeepsThePairsAndIsToldOnce) {
    // The run without errors, whose calls are made to fail one after another.
    ModelFileSystem clean(scene.volumes());
    clean.load(plan.before);
    testing::KeptMessages messages;
    testing::StatusWindow window(scenario.cardFolders);
    scene.run(clean, window, messages);
    cleanDone_ = testing::donePairs(plan, clean.tree());
    ASSERT_EQ(cleanDone_, plan.pairs) << "without errors every pair is done";
    ASSERT_EQ(messages.shown, QStringList());

    const std::vector<ModelFileSystem::Call> calls = clean.callRecords();
    for (int pair = 0; pair < plan.pairs.size(); ++pair)
        for (int call = 0; call < static_cast<int>(calls.size()); ++call) {
            const ModelFileSystem::Call& record = calls[static_cast<size_t>(call)];
            if (record.kind == Step::Status && record.paths.front() == plan.source.movie(plan.pairs[pair])) {
                sizeReads_[call] = pair;
                break;
            }
        }
    std::map<std::string, int> tried;
    for (int call = 0; call < static_cast<int>(calls.size()); ++call) {
        for (const Mode& mode : modesFor(clean, calls[static_cast<size_t>(call)])) {
            ++tried[mode.name];
            explore(call, calls[static_cast<size_t>(call)], mode);
        }
    }

    EXPECT_TRUE(broken_.empty()) << report(clean);
    std::cout << "[ figures  ] " << scenario.name << ": " << calls.size() << " calls recorded, " << faultedRuns_
              << " faulted runs (" << tried[Eio.name] << " EIO, " << tried[Enospc.name] << " ENOSPC, "
              << tried[ReadOnly.name] << " EROFS, " << tried[Gone.name] << " card gone), " << struck_
              << " faults struck, " << statesChecked_ << " crash states checked after errors (" << statesBuilt_
              << " built), " << scene.distinctNextRuns() << " distinct next runs\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, ErrorExplorer, ::testing::ValuesIn(testing::pairRuns()), testing::runName);

// Two errors in one run, which the explorer's one fault a run never meets: the pair's index file
// cannot take its name, its movie file is taken back, and the folder flush after that take-back
// fails too. The file taken back is in doubt, and its record says so.
struct TakeBackCase {
    size_t scenario;  // of pairRunsWithAFailure()
    const char* name;
    QString takenBack;  // the take-back's call, as the model's log writes it
    QString flush;      // the flush after it that fails
    Role inDoubt;
};

void PrintTo(const TakeBackCase& c, std::ostream* out) { *out << c.name; }

class TakeBack : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(TakeBack, ATakeBackWhoseFolderFlushFailedIsInDoubt) {
    const TakeBackCase& c = GetParam();
    const RunCase scenario = testing::pairRunsWithAFailure().at(c.scenario);
    ASSERT_EQ(std::string(scenario.name), c.name);
    testing::PairRunScene scene(scenario);
    const auto run = [&](int alsoFailing, std::vector<Outcome>* outcomes = nullptr) {
        auto model = std::make_unique<ModelFileSystem>(scene.volumes());
        model->load(scene.plan.before);
        model->failCall(scenario.fault, EIO);
        if (alsoFailing >= 0) model->failCallNumber(alsoFailing, Fault::Once, EIO);
        testing::KeptMessages messages;
        testing::StatusWindow window(scenario.cardFolders);
        std::vector<Outcome> made = scene.run(*model, window, messages);
        if (outcomes) *outcomes = made;
        return std::pair(std::move(model), messages.shown);
    };
    // Where the take-back's flush comes, from the run with the planned fault alone.
    const QStringList log = run(-1).first->log();
    const qsizetype back = log.indexOf(c.takenBack);
    ASSERT_GE(back, 0) << log.join(QLatin1Char('\n')).toStdString();
    int flush = -1;
    for (qsizetype i = back + 1; i < log.size() && flush < 0; ++i)
        if (log[i] == c.flush) flush = static_cast<int>(i);
    ASSERT_GE(flush, 0);

    std::vector<Outcome> outcomes;
    const auto [model, shown] = run(flush, &outcomes);

    ASSERT_TRUE(model->faultStruck());
    QStringList failures;
    for (const QString& message : shown)
        if (testing::isFailureMessage(message)) failures << message;
    EXPECT_EQ(testing::recordViolations(scene, *model, outcomes, model->tree(), failures), QStringList());
    ASSERT_FALSE(outcomes.empty());
    const FileAt* file = outcomes.front().find(c.inDoubt);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->place, Place::InDoubt);
}

INSTANTIATE_TEST_SUITE_P(OfAMovieFile, TakeBack,
                         ::testing::Values(
                             // A copy's movie file is removed from the card again.
                             TakeBackCase{0, "CopyWhoseIndexFileCannotTakeItsName",
                                          QStringLiteral("remove e/MQ_ROOT/100MQV01/A.MQV"),
                                          QStringLiteral("flush folder e/MQ_ROOT/100MQV01"), Role::DestinationMovie},
                             // A move within a card's FAT sends its movie file back by a rename.
                             TakeBackCase{2, "MoveWithinFatWhoseIndexFileCannotTakeItsName",
                                          QStringLiteral("rename e/MQ_ROOT/100MQV01/A.MQV to e/X/A.MQV"),
                                          QStringLiteral("flush folder e/X"), Role::SourceMovie}),
                         [](const ::testing::TestParamInfo<TakeBackCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zelvorn
