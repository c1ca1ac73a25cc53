#pragma once
// The version window, which the help menu shows: modeless, one instance.

namespace zelvorn {

class VersionWindow {
public:
    virtual ~VersionWindow() = default;
    // Shows the window, or brings the one that is open forward without loading it again.
    virtual void show() = 0;
};

}  // namespace zelvorn
