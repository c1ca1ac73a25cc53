/*
 * Shows each dialog modally, built afresh for every call around the caller's param.
 */
#include "ui/qt_window_dialogs.h"

#include "ui/dialog_ques.h"
#include "ui/fm_mkdir.h"

namespace zelvorn {

void QtWindowDialogs::dialog_ques(ParamFile& param) {
    zelvorn::dialog_ques dialog(param);
    // exec() blocks until the dialog closes.
    dialog.exec();
}

void QtWindowDialogs::fm_mkDir(ParamFile& param) {
    zelvorn::fm_mkDir dialog(param);
    dialog.exec();
}

}  // namespace zelvorn
