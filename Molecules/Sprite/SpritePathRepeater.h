// The Path layout: the outline layout over one mask of the effect's layer ("Path" slot) or over
// all its masks joined in mask order ("All Paths"), each brought to the call's time. A mask without a segment
// counts as none.
#pragma once

#include "Sprite/SpriteOutlineRepeater.h"

namespace Common {

class SpritePathRepeater : public SpriteOutlineRepeater {
public:
    using SpriteOutlineRepeater::SpriteOutlineRepeater;

protected:
    int bindSource() override;
    int openSource(double time, const StaticParameters& sp, bool* found, double* length) override;
    int pointAt(double length, Orvane::PathPoint* point) override;

private:
    int pathIndex_ = 0;  // 0-based slot
    bool allPaths_ = false;
    Mask* mask_ = nullptr;          // borrowed from the render for one call
    AllMasks* allMasks_ = nullptr;  // likewise, with "All Paths"
};

}  // namespace Common
