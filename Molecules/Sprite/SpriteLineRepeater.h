// The Line layout: "Number X" instances at equal steps on one segment spanning Width, Height
// and Depth along the frame's X, Y and Z axes at once; the alignments say which point of the
// segment sits at the frame origin. Without a child, "Auto Orient" turns every handed-back
// seed so that its local Z axis runs along the segment.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteLineRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return count_ < 1 ? 0 : count_; }
    int walkInstances(Walk& walk) override;
    Orvane::Matrix4<double> orientation(const E& frame) const override;

private:
    int count_ = 0;
    double width_ = 0.0;
    double alignmentX_ = 0.0;  // fractions
    double height_ = 0.0;
    double alignmentY_ = 0.0;
    double depth_ = 0.0;
    double alignmentZ_ = 0.0;
    bool autoOrient_ = false;  // bound only without a child
};

}  // namespace Common
