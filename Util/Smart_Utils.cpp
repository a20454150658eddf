/*
 * Rectangle helpers for the pre-render commands: an emptiness test, a union, and a border test on
 * PF_LRect.
 */
#include "Smart_Utils.h"

#include <algorithm>

bool IsEmptyRect(const PF_LRect* rect) { return !rect || rect->left >= rect->right || rect->top >= rect->bottom; }

void UnionLRect(const PF_LRect* src, PF_LRect* dst) {
    if (!src || !dst) return;
    // An empty dst takes src whole, even an empty src. Otherwise an empty src leaves dst as it is.
    // For example, {0,0,10,10} joined with {5,5,20,8} gives {0,0,20,10}.
    if (IsEmptyRect(dst)) {
        *dst = *src;
    } else if (!IsEmptyRect(src)) {
        dst->left = std::min(dst->left, src->left);
        dst->top = std::min(dst->top, src->top);
        dst->right = std::max(dst->right, src->right);
        dst->bottom = std::max(dst->bottom, src->bottom);
    }
}

bool IsEdgePixel(const PF_LRect* rect, A_long x, A_long y) {
    if (!rect) return false;
    // Right and bottom count as border: for {0,0,4,4}, (4,2) and (0,4) are edge pixels, but (2,2)
    // is not.
    const bool onVertical = (x == rect->left || x == rect->right) && rect->top <= y && y <= rect->bottom;
    const bool onHorizontal = (y == rect->top || y == rect->bottom) && rect->left <= x && x <= rect->right;
    return onVertical || onHorizontal;
}
