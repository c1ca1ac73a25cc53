#pragma once

#include "ui/program_end.h"

namespace zelvorn::testing {

class RecordingProgramEnd final : public ProgramEnd {
public:
    void endProgram() override { ++ended; }
    int ended = 0;
};

}  // namespace zelvorn::testing
