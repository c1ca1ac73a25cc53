#pragma once
// What the user is told when a file operation fails.

#include "platform/host_errors.h"
#include "platform/operation.h"

#include <QString>

namespace zelvorn {

// The one message a failure shows: the operation, the file, the cause in the user's words and
// the system's own reason.
QString failureText(Operation operation, const QString& file, OperationResult result, int err);
// Its lines after the file: the cause, and the system's reason where there is one.
QString failureCause(OperationResult result, int err);

}  // namespace zelvorn
