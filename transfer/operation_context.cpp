/*
 * Resolves paths on ready drives, keeps a run's first failure, and judges a file's place after a
 * failed call, checking the drive's readiness before trusting anything it reports.
 */
#include "transfer/operation_context.h"

namespace zelvorn {

std::optional<ResolvedPath> OperationContext::resolve(const FilePath& path, Result& result) {
    // A path with no drive part, or an empty one, fails as BadName, naming the path as given.
    if (!path.drivePath || path.drivePath->parts.isEmpty()) {
        result = fail(Cause::BadName, 0, path.given);
        return std::nullopt;
    }
    if (!path.resolved || !ready(path.drivePath->letter)) {
        result = fail(Cause::NotReady, 0, path.drivePath->text());
        return std::nullopt;
    }
    return path.resolved;
}

Result OperationContext::fail(Cause cause, int err, const QString& file) {
    if (!failure) failure = FileFailure{phase, file, cause, err};
    return cause;
}

Result OperationContext::failOn(int err, const DrivePath& file) {
    if (!ready(file.letter)) return fail(Cause::NotReady, 0, file.text());
    return fail(err, file.text());
}

Place OperationContext::lookAfterFailure(const ResolvedPath& file) {
    // A card that went leaves an empty folder in its place, which proves nothing.
    FileInfo info;
    // Only a ready drive whose host folder is still a folder lets the file's own status count;
    // anything else leaves the file InDoubt.
    if (!ready(file.drivePath.letter) || services.files.status(file.hostFolder, info) != 0 || !info.isFolder())
        return Place::InDoubt;
    const int err = services.files.status(file.host, info);
    if (err == 0) return Place::Named;
    return causeOf(err) == Cause::NotFound ? Place::Gone : Place::InDoubt;
}

bool OperationContext::ready(QChar letter) { return driveReady(services, letter); }

}  // namespace zelvorn
