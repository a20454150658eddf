// The bounds of an image's visible pixels, so that the layer drawer works only where the
// source shows.
#pragma once

#include "Drawer/Drawer.h"
#include "orvane/rect.h"

namespace LayerAtom {

// Left and top are the first column and row holding a pixel whose alpha is above 0, right
// and bottom one past the last; a fully transparent image gives the whole image.
template <typename Pixel>
Orvane::Rect<int> calcRegion(const PF_LayerDef& layer) {
    const int w = layer.width;
    const int h = layer.height;
    const auto visible = [&](int x, int y) { return Drawer::rowOf<Pixel>(layer, y)[x].alpha > 0; };
    const auto columnVisible = [&](int x) {
        for (int y = 0; y < h; ++y) {
            if (visible(x, y)) return true;
        }
        return false;
    };
    const auto rowVisible = [&](int y, int left, int right) {
        for (int x = left; x < right; ++x) {
            if (visible(x, y)) return true;
        }
        return false;
    };
    int left = 0;
    while (left < w && !columnVisible(left)) ++left;
    if (left == w) return {0, 0, w, h};
    int right = w;
    while (right > left && !columnVisible(right - 1)) --right;
    int top = 0;
    while (top < h && !rowVisible(top, left, right)) ++top;
    int bottom = h;
    while (bottom > top && !rowVisible(bottom - 1, left, right)) --bottom;
    return {left, top, right, bottom};
}

}  // namespace LayerAtom
