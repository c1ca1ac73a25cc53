#include "transfer/operation_context.h"

#include "platform/app_info.h"
#include "transfer/texts.h"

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
    if (holding_) {
        if (!held_) held_ = Failure{result, err, file};
        return result;
    }
    services.messages.show(failureText(operation, file, result, err), App::Title, MessageButtons::Ok);
    return result;
}

OperationContext::Failure OperationContext::failureOn(int err, const DrivePath& file) {
    if (!ready(file.letter)) return {OperationResult::NotReady, 0, file.text()};
    return {resultFor(err), err, file.text()};
}

OperationResult OperationContext::failOn(int err, const DrivePath& file) {
    const Failure failure = failureOn(err, file);
    return fail(failure.result, failure.err, failure.file);
}

bool OperationContext::ready(QChar letter) { return driveReady(services, letter); }

}  // namespace zelvorn
