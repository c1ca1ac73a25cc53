#pragma once
// The dialogs' layouts are given in twips; the screen counts 15 twips to a pixel at 96 dots per inch.

#include <QRect>

namespace zelvorn {

constexpr int pixels(int twips) { return twips / 15; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

}  // namespace zelvorn
