#include "tests/support/transfer_file.h"

#include "platform/app_info.h"
#include "transfer/file_steps.h"
#include "transfer/operation_context.h"
#include "transfer/outcome_text.h"

namespace zelvorn::testing {

namespace {

void tell(MessageBoxService& messages, const QString& text) {
    if (!text.isEmpty()) messages.show(text, App::Title, MessageButtons::Ok);
}

}  // namespace

Result commitLone(FileOperation& engine, StagedFile& staged, std::optional<FileFailure>* failed) {
    std::set<QByteArray> doubt;  // only a stage makes folders
    VolumeFacts volumes(engine.services().drives, engine.services().files);
    std::optional<FileFailure> failure;
    OperationContext context(engine.services(), staged.operation, doubt, volumes, failure);
    FileSteps steps(context, staged);
    Result result = steps.commit();
    // Arrived, and only its source's folder could not be flushed: the file is whole here. A
    // source that may be gone keeps its copy.
    bool undo = result != Result::Done && !staged.arrived;
    if (result == Result::Done) {
        result = steps.finish();
        undo = result != Result::Done && !staged.sourceGone;
    }
    // A file that replaced another cannot go back: the older one is gone.
    if (undo && staged.committed && !staged.replacing && !steps.takeBack() && staged.committed)
        staged.note = Note::NotPutBack;
    if (failed) *failed = failure;
    return result;
}

Result transferFile(FileOperation& engine, MessageBoxService& messages, Operation operation, const QString& from,
                    const QString& to) {
    StagedFile staged;
    const FilePath source = engine.path(from);
    const FilePath target = engine.path(to);
    engine.clearLeftovers(target);
    Result result = engine.stage(operation, source, target, staged);
    std::optional<FileFailure> failure = engine.takeFailure();
    if (result == Result::Done) result = commitLone(engine, staged, &failure);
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
