// Repeater Type "Text Layer": copies at equal arc-length steps round the glyph outlines of the
// text layer in the "Text Layer" slot, one outline ("Outline Index", wrapping past the last) or
// all of them joined ("All Outlines"), through the path transform. Outlines are closed: "Offset
// X" moves the copies round with wrap-around. The outlines are those read once for the render.
#pragma once

#include "Atom/LayoutMath.h"
#include "Atom/PathPlacement.h"
#include "Atom/RepeaterLayout.h"

namespace Common {

class TextLayerLayout final : public PathFollowingLayout {
public:
    explicit TextLayerLayout(const PF_InData* inData) : PathFollowingLayout(inData) {}

    int bind(int base, LayoutBinder& add) override;
    // Nothing without a text layer with outlines; the outline count and length errors.
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;

    int textLayerIndex = 0;  // 0-based "Text Layer" slot
    int outlineIndex = 0;
    bool allOutlines = false;

private:
    int count_ = 0;
    TextLayer* text_ = nullptr;
    int outline_ = 0;  // the outline used, within the layer's count
    double length_ = 0.0;
};

}  // namespace Common
