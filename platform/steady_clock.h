#pragma once
// The machine's steady clock, the one the program measures by.

#include "platform/clock.h"

namespace zelvorn {

const Clock& steadyClock();

}  // namespace zelvorn
