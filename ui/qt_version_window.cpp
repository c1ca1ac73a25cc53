#include "ui/qt_version_window.h"

namespace zelvorn {

QtVersionWindow::QtVersionWindow(WebOpener& web) : web_(web) {}

// A window still open when the program ends goes with the service that made it.
QtVersionWindow::~QtVersionWindow() { delete window_.data(); }

void QtVersionWindow::show() {
    // A window closed a moment ago waits for the event loop to delete it: it is no longer open.
    if (!window()) {
        window_ = new fm_version(web_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

}  // namespace zelvorn
