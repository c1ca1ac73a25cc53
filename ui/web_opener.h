#pragma once
// Opens a web address in the user's default browser.

#include <QString>

namespace zelvorn {

class WebOpener {
public:
    virtual ~WebOpener() = default;
    // False when no browser took it; nobody is told.
    virtual bool open(const QString& address) = 0;
};

}  // namespace zelvorn
