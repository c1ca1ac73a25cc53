#pragma once
// The windows are laid out in twips, as their design gives them: 15 make a pixel at 96 dots per
// inch.

namespace zelvorn {

constexpr int pixels(int twips) { return twips / 15; }

}  // namespace zelvorn
