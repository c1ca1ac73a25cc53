#pragma once
// The windows give their places and sizes in twips, a unit of their own: 15 make a pixel at 96
// dots per inch.

#include <QRect>

namespace zelvorn {

constexpr int pixels(int twips) { return twips / 15; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace zelvorn
