#pragma once

#include "ui/desktop.h"

namespace zelvorn {

// The user's default browser, through the desktop's own opener.
class QtWebOpener final : public WebOpener {
public:
    bool open(const QString& address) override;
};

}  // namespace zelvorn
