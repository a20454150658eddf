// The Spiral layout: "Number X" instances on a spiral in the frame's X-Y plane whose radius grows
// linearly with the angle from "Radius" to "Radius 2" while the angle sweeps "Central Angle"
// less one step. The instances are spaced at equal arc length (at equal angles where the radius
// is below 100); Depth spreads them along Z. "Auto Rotate" adds the polar angle; "Auto Orient"
// follows the tangent of the circle through the instance.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteSpiralRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return count_ < 1 ? 0 : count_; }
    int walkInstances(Walk& walk) override;

private:
    int count_ = 0;
    double centralAngle_ = 0.0;  // radians
    double radius_ = 0.0;
    double radius2_ = 0.0;
    double depth_ = 0.0;
    double alignmentZ_ = 0.0;  // fraction
    bool autoRotate_ = false;
    bool autoOrient_ = false;  // bound only without a child
};

}  // namespace Common
