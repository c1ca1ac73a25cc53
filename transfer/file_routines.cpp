/*
 * Runs the engine's stage and remove inside trapFailures under fixed routine names, and turns
 * their results into the routines' numbers. Each result starts as Cause::Other, so a body that
 * throws before assigning leaves Other. operationResult maps that, like any cause without a case
 * of its own, to Failed (1627). Multi_File_Func checks the operation number before any path is
 * parsed, and both named routines parse their paths through the engine.
 */
#include "transfer/file_routines.h"

#include "transfer/error_reporter.h"

namespace zelvorn {

namespace {

const QString Stage_Name = QStringLiteral("Multi_File_Func()");
const QString Delete_Name = QStringLiteral("DelFileFunc()");

// Turns a Result into the number its callers compare, for example Cause::NoRoom into 112.
int32_t numberOf(Result result) { return static_cast<int32_t>(operationResult(result)); }

}  // namespace

Result stageFile(FileOperation& engine, MessageBoxService& errors, Operation operation, const FilePath& from,
                 const FilePath& to, StagedFile& staged, SourceName sourceName) {
    // If the body throws, trapFailures reports it under Multi_File_Func() and result keeps
    // Cause::Other.
    Result result = Cause::Other;
    trapFailures(errors, Stage_Name, [&] { result = engine.stage(operation, from, to, staged, sourceName); });
    return result;
}

Result deleteFile(FileOperation& engine, MessageBoxService& errors, const FilePath& path) {
    Result result = Cause::Other;
    trapFailures(errors, Delete_Name, [&] { result = engine.remove(path); });
    return result;
}

// Success gives Done. Each listed cause has its own number, and IsAFolder shares AccessDenied's 5,
// so a folder at either end reads as access denied.
OperationResult operationResult(Result result) {
    if (result.ok()) return OperationResult::Done;
    switch (result.cause()) {
    case Cause::NotFound:
        return OperationResult::FileNotFound;
    case Cause::NoFolder:
        return OperationResult::PathNotFound;
    case Cause::IsAFolder:
    case Cause::AccessDenied:
        return OperationResult::AccessDenied;
    case Cause::ReadOnly:
        return OperationResult::WriteProtected;
    case Cause::NotReady:
        return OperationResult::NotReady;
    case Cause::Exists:
        return OperationResult::FileExists;
    case Cause::NoRoom:
        return OperationResult::DiskFull;
    case Cause::BadName:
        return OperationResult::InvalidName;
    case Cause::Cancelled:
        return OperationResult::Cancelled;
    case Cause::DeviceError:
        return OperationResult::DeviceError;
    case Cause::TooLarge:
        return OperationResult::FileTooLarge;
    case Cause::SameFile:
        return OperationResult::SameFile;
    case Cause::ReadBackMismatch:
        return OperationResult::ReadBackMismatch;
    case Cause::SourceChanged:
        return OperationResult::SourceChanged;
    case Cause::StillThere:
        return OperationResult::StillThere;
    default:
        return OperationResult::Failed;
    }
}

int32_t Multi_File_Func(FileOperation& engine, MessageBoxService& errors, uint8_t operation, const QString& from,
                        const QString& to, StagedFile& staged, SourceName sourceName) {
    std::optional<Operation> transfer;
    // requireTransfer runs inside the trap, so a bad operation number is reported under the
    // routine's name and leaves transfer empty; the call then ends before either path is parsed.
    trapFailures(errors, Stage_Name, [&] { transfer = requireTransfer(operation); });
    if (!transfer) return numberOf(Cause::InvalidCall);
    return numberOf(stageFile(engine, errors, *transfer, engine.path(from), engine.path(to), staged, sourceName));
}

// Parses the path through the engine, so it uses the same drive table as the engine's later steps.
int32_t DelFileFunc(FileOperation& engine, MessageBoxService& errors, const QString& path) {
    return numberOf(deleteFile(engine, errors, engine.path(path)));
}

}  // namespace zelvorn
