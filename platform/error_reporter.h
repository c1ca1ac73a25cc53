#pragma once
// The common error reporter, and the way routines trap their failures: every layer's routines
// report under their own names, the engine's as much as the window's.

#include "platform/failure.h"
#include "platform/message_box.h"

#include <QString>

namespace zelvorn {

namespace File_Module {

// Shows the pending failure under the routine's name: a fixed text for 53, 68 and 76, else the
// general message with the code, the name and the description. A code of 0 shows nothing.
void Err_Disp(MessageBoxService& messages, const QString& name, const Failure& pending);

// The text Err_Disp shows for a failure.
QString errorText(const QString& name, const Failure& pending);

inline const QString errorTitle = QStringLiteral("ｴﾗｰ");

}  // namespace File_Module

// Runs a routine's body; a failure it raises is reported under the routine's name and ends the
// body. Returns false when a failure was trapped.
template <typename Body>
bool trapFailures(MessageBoxService& messages, const QString& name, Body&& body) {
    try {
        body();
        return true;
    } catch (...) {
        File_Module::Err_Disp(messages, name, currentFailure());
        return false;
    }
}

}  // namespace zelvorn
