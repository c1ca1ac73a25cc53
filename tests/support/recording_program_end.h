/*
 * A ProgramEnd that counts its endProgram calls instead of ending the program.
 */
#pragma once

#include "ui/desktop.h"

namespace zelvorn::testing {

class RecordingProgramEnd final : public ProgramEnd {
public:
    void endProgram() override { ++ended; }
    int ended = 0;
};

}  // namespace zelvorn::testing
