// The Text Layer layout: the outline layout over the glyph outlines of a text layer of the
// render ("Text Layer" slot): all outlines joined in the layer's order ("All Outlines") or the
// one of "Outline Index" modulo their count. The outlines are those the render read for its own
// time, whatever the call's time; they always wrap as closed paths.
#pragma once

#include "Sprite/SpriteOutlineRepeater.h"

namespace Common {

class SpriteTextLayerRepeater : public SpriteOutlineRepeater {
public:
    using SpriteOutlineRepeater::SpriteOutlineRepeater;

protected:
    int bindSource() override;
    int openSource(double time, const StaticParameters& sp, bool* found, double* length) override;
    int pointAt(double length, Orvane::PathPoint* point) override;

private:
    int textLayerIndex_ = 0;  // 0-based slot
    int outlineIndex_ = 0;    // as entered
    bool allOutlines_ = false;
    TextLayer* text_ = nullptr;  // borrowed from the render for one call
    int outline_ = 0;            // the outline followed without "All Outlines"
};

}  // namespace Common
