#include "tests/support/record_check.h"

#include "texts/texts.h"

#include <set>

namespace zelvorn::testing {

namespace {

using Kind = PairRunPlan::Kind;

bool isSource(Role role) { return role == Role::SourceIndex || role == Role::SourceMovie; }

Role sourceOf(Role role) { return role == Role::DestinationIndex ? Role::SourceIndex : Role::SourceMovie; }

QString describe(const FileAt& file) {
    const char* places[] = {"under its name", "gone", "in doubt"};
    return file.file + QStringLiteral(" (") + QLatin1String(places[static_cast<int>(file.place)]) +
           (file.named ? QStringLiteral(", named)") : QStringLiteral(", not named)"));
}

// A name given or taken away at path whose folder's next flush failed: in doubt for good.
bool flushFailedAfterItsName(const ModelFileSystem& model, const QByteArray& path) {
    const QByteArray folder = folderOf(path);
    for (const ModelFileSystem::NameChange& change : model.nameChanges()) {
        if (change.path != path) continue;
        for (const ModelFileSystem::FolderFlush& flush : model.folderFlushes())
            if (flush.call > change.call && flush.folder == folder) {
                if (flush.err != 0) return true;
                break;
            }
    }
    return false;
}

// The files a message for this record must name, and no other of the pair.
std::set<QString> toBeNamed(const PairRunScene& scene, Kind kind, const Outcome& outcome, const QString& message) {
    std::set<QString> named;
    const FileFailure& failure = *outcome.failure;
    for (const QString& part : failure.file.split(QStringLiteral(" → "))) named.insert(part);
    const FileAt* index = outcome.find(Role::DestinationIndex);
    const FileAt* movie = outcome.find(Role::DestinationMovie);
    const bool done = index && movie && index->named && movie->named;
    for (const FileAt& f : outcome.files) {
        if (f.note != Note::None) named.insert(f.file);
        // Once the destination is whole, what a move left at its source is named.
        if (kind == Kind::Move && done && isSource(f.role) && f.named) named.insert(f.file);
    }
    // A replace that went forward: a move's source index file stays, and is named.
    if (kind == Kind::Move && movie && (movie->note == Note::Replaced || movie->note == Note::ReplacedInDoubt))
        if (const FileAt* source = outcome.find(Role::SourceIndex); source && source->named) named.insert(source->file);
    // A delete whose index file's removal is in doubt keeps the movie file where there is one, and
    // says so, or says it did not delete it where whether it is there cannot be told.
    if (kind == Kind::Delete && outcome.files.front().role == Role::SourceIndex &&
        outcome.files.front().place == Place::InDoubt)
        for (const QByteArray& base : scene.plan.pairs)
            if (const QStringList paths = scene.drivePaths(base); paths[0] == outcome.files.front().file)
                if (scene.plan.before.files.count(scene.host(paths[1])) ||
                    message.contains(movieNotDeletedLine(paths[1])))
                    named.insert(paths[1]);
    return named;
}

}  // namespace

QStringList recordViolations(const PairRunScene& scene, const ModelFileSystem& model,
                             const std::vector<Outcome>& outcomes, const FileTree& end,
                             const QStringList& failureMessages) {
    QStringList problems;
    const Kind kind = scene.plan.kind;
    const Operation operation = kind == Kind::Copy   ? Operation::Copy
                                : kind == Kind::Move ? Operation::Move
                                                     : Operation::Delete;
    std::set<QString> allFiles;
    for (const QByteArray& base : scene.plan.pairs + scene.passedOver())
        for (const QString& path : scene.drivePaths(base)) allFiles.insert(path);
    std::set<int> used;
    for (const Outcome& outcome : outcomes) {
        // Each file where the record says, before any power cut; in doubt claims nothing.
        for (const FileAt& f : outcome.files) {
            const auto now = end.files.find(scene.host(f.file));
            const QByteArray* wanted = nullptr;
            if (isSource(f.role)) {
                const auto before = scene.plan.before.files.find(scene.host(f.file));
                if (before != scene.plan.before.files.end()) wanted = &before->second;
            } else if (const FileAt* source = outcome.find(sourceOf(f.role))) {
                const auto before = scene.plan.before.files.find(scene.host(source->file));
                if (before != scene.plan.before.files.end()) wanted = &before->second;
            }
            const bool there = now != end.files.end() && wanted && now->second == *wanted;
            if (f.place != Place::InDoubt && (f.named != there || (f.place == Place::Named) != there))
                problems << QStringLiteral("the record says %1, the disk %2")
                                .arg(describe(f), there ? QStringLiteral("holds it") : QStringLiteral("does not"));
            if (f.place != Place::InDoubt && flushFailedAfterItsName(model, scene.host(f.file)))
                problems << QStringLiteral(
                                "the record says %1, though a flush of its folder failed after its name "
                                "changed")
                                .arg(describe(f));
        }
        if (!outcome.failure) continue;
        // Its one message: the first failure message not yet read that names the file at fault.
        int at = -1;
        for (int i = 0; i < failureMessages.size() && at < 0; ++i)
            if (!used.count(i) &&
                failureMessages[i].contains(outcome.failure->file.section(QStringLiteral(" → "), 0, 0)))
                at = i;
        if (at < 0) {
            if (outcome.failure->cause != Cause::Cancelled)
                problems << QStringLiteral("no message tells the failure of ") + outcome.failure->file;
            continue;
        }
        used.insert(at);
        const QString& message = failureMessages[at];
        std::set<QString> named;
        for (const QString& file : allFiles)
            if (message.contains(file)) named.insert(file);
        if (named != toBeNamed(scene, kind, outcome, message))
            problems << QStringLiteral("the message names other files than its record: ") + message;
        if (!message.contains(failureCause(outcome.failure->cause, outcome.failure->err)))
            problems << QStringLiteral("the message gives another cause than its record: ") + message;
        const FileAt* index = outcome.find(Role::DestinationIndex);
        const FileAt* movie = outcome.find(Role::DestinationMovie);
        // A delete of a file that was not there is told as the failure it is.
        const bool notDone = kind == Kind::Delete
                                 ? outcome.files.front().named || outcome.failure->cause == Cause::NotFound
                                 : !(index && movie && index->named && movie->named);
        if (message.startsWith(wordsFor(operation).verb + QStringLiteral("できませんでした")) != notDone)
            problems << QStringLiteral("the message says %1 where the record says %2: ")
                                .arg(notDone ? QStringLiteral("it was done") : QStringLiteral("it failed"),
                                     notDone ? QStringLiteral("it was not") : QStringLiteral("it was")) +
                            message;
    }
    return problems;
}

}  // namespace zelvorn::testing
