/*
 * Runs one file through the engine's steps as a run does for each file of a pair, then shows the
 * single message that results. transferFile clears what an earlier crash left at the target,
 * stages the file, and commits it only when staging succeeded. It then words the message from the
 * staged record and the failure of the last step that ran. removeFile deletes the file and words
 * the message from its removal record.
 */
#include "tests/support/transfer_file.h"

#include "texts/app_info.h"
#include "transfer/outcome_text.h"

namespace zelvorn::testing {

namespace {

// An empty text means the outcome needs no message, so no box comes up.
void tell(MessageBoxService& messages, const QString& text) {
    if (!text.isEmpty()) messages.show(text, App::Title, MessageButtons::Ok);
}

}  // namespace

Result transferFile(FileOperation& engine, MessageBoxService& messages, Operation operation, const QString& from,
                    const QString& to) {
    StagedFile staged;
    const FilePath source = engine.path(from);
    const FilePath target = engine.path(to);
    engine.clearLeftovers(target);
    Result result = engine.stage(operation, source, target, staged);
    // The failure is taken right after each step. If staging fails, the commit is skipped and the
    // outcome keeps staging's failure; otherwise the commit's failure replaces it.
    std::optional<FileFailure> failure = engine.takeFailure();
    if (result.ok()) {
        result = engine.commitFile(staged);
        failure = engine.takeFailure();
    }
    const Outcome outcome{{FileOperation::sourceOf(staged, Role::SourceMovie, source),
                           FileOperation::destinationOf(staged, Role::DestinationMovie, target)},
                          failure};
    tell(messages, transferText(operation, outcome));
    return result;
}

Result removeFile(FileOperation& engine, MessageBoxService& messages, const QString& path) {
    const FilePath file = engine.path(path);
    const Result result = engine.remove(file);
    const Outcome outcome = engine.removal(Role::SourceIndex, file);
    tell(messages, deleteText(outcome));
    return result;
}

}  // namespace zelvorn::testing
