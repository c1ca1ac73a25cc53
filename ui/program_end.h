#pragma once

namespace zelvorn {

// Ends the program at once: every window closes, no handler of a window runs, nothing is saved.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};

}  // namespace zelvorn
