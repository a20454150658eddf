// The Rectangle layout: "Number X" instances at equal arc-length steps of their share ("Central
// Angle" of 360) of a Width x Height outline with rounded corners of "Border Radius", centred in
// the frame's X-Y plane. The walk starts in the middle of the corner at (-w/2, -h/2) and is
// moved along by "Offset X" (a fraction of the outline); Depth spreads the instances along Z.
// "Auto Rotate" follows the direction of travel; "Auto Orient" points into the rectangle.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteRectangleRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return outline_.count < 1 ? 0 : outline_.count; }
    int walkInstances(Walk& walk) override;

private:
    OutlineSettings outline_;
    double borderRadius_ = 0.0;
    double width_ = 0.0;   // not below 0
    double height_ = 0.0;  // not below 0
};

}  // namespace Common
