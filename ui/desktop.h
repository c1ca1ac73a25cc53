#pragma once
// What the program asks of the desktop beside its windows: ending the program, the version window,
// a web address opened. The Qt side is in qt_program_end, qt_version_window and qt_web_opener.

#include <QString>

namespace zelvorn {

// Ends the program at once: every window closes, no handler of a window runs, nothing is saved.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};

// The version window, which the help menu shows: modeless, one instance.
class VersionWindow {
public:
    virtual ~VersionWindow() = default;
    // Shows the window, or brings the one that is open forward without loading it again.
    virtual void show() = 0;
};

// Opens a web address in the user's default browser.
class WebOpener {
public:
    virtual ~WebOpener() = default;
    // False when no browser took it; nobody is told.
    virtual bool open(const QString& address) = 0;
};

}  // namespace zelvorn
