#pragma once

#include "ui/desktop.h"
#include "ui/fm_version.h"

#include <QPointer>

namespace zelvorn {

// The version window, modeless and without an owner: one at a time, made anew after each close.
class QtVersionWindow final : public VersionWindow {
public:
    explicit QtVersionWindow(WebOpener& web);
    ~QtVersionWindow() override;
    QtVersionWindow(const QtVersionWindow&) = delete;
    QtVersionWindow& operator=(const QtVersionWindow&) = delete;

    void show() override;
    // The window that is open, or null.
    fm_version* window() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }

private:
    WebOpener& web_;
    QPointer<fm_version> window_;
};

}  // namespace zelvorn
