#include "transfer/operation_context.h"

#include <QFile>
#include <cerrno>

namespace zelvorn {

std::optional<ResolvedPath> OperationContext::resolve(const QString& drivePath, OperationResult& result) {
    const auto parsed = DrivePath::parse(drivePath);
    if (!parsed || parsed->parts.isEmpty()) {
        result = fail(OperationResult::InvalidName, 0, drivePath);
        return std::nullopt;
    }
    const auto host = services.drives.hostPath(*parsed);
    const auto folder = services.drives.hostPath(parsed->parent());
    if (!host || !folder || !ready(parsed->letter)) {
        result = fail(OperationResult::NotReady, 0, parsed->text());
        return std::nullopt;
    }
    return ResolvedPath{*parsed, QFile::encodeName(*host), QFile::encodeName(*folder)};
}

OperationResult OperationContext::fail(OperationResult result, int err, const QString& file) {
    if (!failure) failure = FileFailure{phase, file, result, err};
    return result;
}

OperationResult OperationContext::failOn(int err, const DrivePath& file) {
    if (!ready(file.letter)) return fail(OperationResult::NotReady, 0, file.text());
    return fail(resultFor(err), err, file.text());
}

int OperationContext::lookAfterFailure(const ResolvedPath& file) {
    // A card that went leaves an empty folder in its place, which proves nothing.
    FileInfo info;
    if (!ready(file.drivePath.letter) || services.files.status(file.hostFolder, info) != 0 || !info.isFolder())
        return EIO;
    return services.files.status(file.host, info);
}

bool OperationContext::ready(QChar letter) { return driveReady(services, letter); }

}  // namespace zelvorn
