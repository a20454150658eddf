// The Circle layout: "Number Y" concentric rings in the frame's X-Y plane, from "Radius" (the
// first) to "Radius 2" (the last), each carrying "Number X" instances at equal steps of its
// share of "Central Angle". Rings can be spread along Z over Depth and turned against each other
// by "Offset Y"; "Offset X" turns them all. A two-axis layout: X runs along a ring, Y across.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteCircleRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    // In 64 bits: the product of two counts may not fit an int.
    std::int64_t instanceCount() const override;
    // The main order's over all instances, the X order's over a ring and the Y order's over the rings.
    unsigned long long orderTableEntries() const override;
    // More than INT_MAX instances are refused with PF_Err_OUT_OF_MEMORY, unwalked.
    int walkInstances(Walk& walk) override;

private:
    int countPerRing_ = 0;
    double centralAngle_ = 0.0;  // radians
    double radius_ = 0.0;
    double radius2_ = 0.0;
    int ringCount_ = 0;
    double depth_ = 0.0;
    double alignmentZ_ = 0.0;         // fraction
    double angleOffset_ = 0.0;        // radians
    double ringAngleOffset_ = 0.0;    // radians, between the first and the last ring
    bool autoRotate_ = false;
    bool autoOrient_ = false;  // bound only without a child
};

}  // namespace Common
