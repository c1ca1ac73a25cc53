#pragma once
// The windows are laid out in twips, as their design gives them: 15 make a pixel at 96 dots per
// inch.

#include <QRect>

namespace zelvorn {

constexpr int pixels(int twips) { return twips / 15; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace zelvorn
