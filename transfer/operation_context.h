#pragma once
// What the steps of one file operation share: the services, the folders in doubt, what is known of
// the volumes, and the one place a failure is recorded for the run to tell.

#include "platform/operation.h"
#include "transfer/engine_services.h"
#include "transfer/file_path.h"
#include "transfer/outcome.h"
#include "transfer/result.h"
#include "transfer/volume_facts.h"

#include <QByteArray>
#include <optional>
#include <set>

namespace zelvorn {

class OperationContext {
public:
    OperationContext(const FileOperationServices& services_, Operation operation_,
                     std::set<QByteArray>& foldersInDoubt_, VolumeFacts& volumes_, std::optional<FileFailure>& failure_)
        : services(services_),
          operation(operation_),
          foldersInDoubt(foldersInDoubt_),
          volumes(volumes_),
          failure(failure_) {}

    // The host form of a file's path, where its drive is ready; records the failure and gives its
    // result when there is none (a malformed path, a drive that is not there).
    std::optional<ResolvedPath> resolve(const FilePath& path, Result& result);

    // Records a failure about file, unless one came first: the first decides the outcome. Gives
    // back its result.
    Result fail(Cause cause, int err, const QString& file);
    Result fail(int err, const QString& file) { return fail(causeOf(err), err, file); }
    // A cause the engine found itself, told as a call that met it would be: with the system's words.
    Result failAsCall(Cause cause, const QString& file) { return fail(cause, systemNumber(cause), file); }
    // A failed call on file, recorded: a card that went is not ready.
    Result failOn(int err, const DrivePath& file);

    // Where a file is after a call on it failed, which a worn card may have carried out all the
    // same: still under its name, gone from its folder, or in doubt where that cannot be told.
    Place lookAfterFailure(const ResolvedPath& file);

    // False when the drive's folder is gone, or is no longer the volume it was: a card taken out
    // leaves an empty folder on the system disk behind.
    bool ready(QChar letter);

    Answer ask(QuestionKind kind, const QString& text) { return services.questions.ask(kind, text); }

    const FileOperationServices& services;
    const Operation operation;
    // Folders made whose parent could not be flushed: a power cut may forget them.
    std::set<QByteArray>& foldersInDoubt;
    // The volumes of the folders, as far as the engine asked them already.
    VolumeFacts& volumes;
    // The step at work, which a failure is recorded under.
    Phase phase = Phase::Prepare;

private:
    std::optional<FileFailure>& failure;
};

}  // namespace zelvorn
