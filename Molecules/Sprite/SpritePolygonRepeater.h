// The Polygon layout: "Number X" instances at equal steps of their share ("Central Angle" of
// 360) of the outline of a regular polygon of "Repeater Sides" vertices on a circle of
// "Radius" in the frame's X-Y plane, vertex 0 on X. "Offset X" moves the start along the
// outline (a fraction of it); Depth spreads the instances along Z. "Auto Rotate" follows the
// outward normal of the instance's side; "Auto Orient" runs along the side.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpritePolygonRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return outline_.count < 1 ? 0 : outline_.count; }
    int walkInstances(Walk& walk) override;

private:
    OutlineSettings outline_;
    int sides_ = 0;
    double radius_ = 0.0;
};

}  // namespace Common
