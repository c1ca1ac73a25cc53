#pragma once
// What the steps of one file operation share: the services, the paths, and the one way a
// failure is told to the user.

#include "transfer/file_operation.h"

#include <QByteArray>
#include <optional>
#include <set>

namespace zelvorn {

class OperationContext {
public:
    // A failure: its result, the errno behind it and the file it names.
    struct Failure {
        OperationResult result = OperationResult::Done;
        int err = 0;
        QString file;
    };

    OperationContext(const FileOperationServices& services_, Operation operation_,
                     std::set<QByteArray>& foldersInDoubt_)
        : services(services_), operation(operation_), foldersInDoubt(foldersInDoubt_) {}

    // The host form of a file's drive path; tells the user and gives the failure's result when
    // there is none (a malformed path, a drive that is not there).
    std::optional<ResolvedPath> resolve(const QString& drivePath, OperationResult& result);

    // Shows the one message of a failure about file and gives back its result; while holding,
    // keeps the first failure for the caller to tell instead.
    OperationResult fail(OperationResult result, int err, const QString& file);
    OperationResult fail(int err, const QString& file) { return fail(resultFor(err), err, file); }
    // What a failed call on file comes to, and the same told: a card that went is not ready.
    Failure failureOn(int err, const DrivePath& file);
    OperationResult failOn(int err, const DrivePath& file);

    // False when the drive's folder is gone, or is no longer the volume it was: a card taken out
    // leaves an empty folder on the system disk behind.
    bool ready(QChar letter);

    Answer ask(QuestionKind kind, const QString& text) { return services.questions.ask(kind, text); }

    // From now on fail() keeps the first failure, not told yet, for the caller to tell.
    void hold() { holding_ = true; }
    const std::optional<Failure>& held() const { return held_; }

    const FileOperationServices& services;
    const Operation operation;
    // Folders made whose parent could not be flushed: a power cut may forget them.
    std::set<QByteArray>& foldersInDoubt;

private:
    bool holding_ = false;
    std::optional<Failure> held_;
};

}  // namespace zelvorn
