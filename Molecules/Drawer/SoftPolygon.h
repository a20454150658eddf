// The soft-edge profile of a regular polygon: along each direction from the centre the circle's profile, with the
// polygon's outline distance in that direction as the radius, so the core is a smaller copy of the polygon.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Drawer/FadeProfile.h"

namespace Drawer {

using CosFunc = double (*)(double);

class SoftPolygon {
public:
    // Angles from the host's atan2 and cos, whatever the radius.
    SoftPolygon(PF_InData* in_data, double radius, std::int32_t vertexCount, double startAngle, double innerRatio,
                double power);

    // Whether (dx, dy) from the centre lies beyond the circumscribed circle's anti-aliasing ramp.
    bool outside(double distanceSquared) const { return distanceSquared > outerRadiusSquared; }

    // The profile in the direction of (dx, dy), clockwise from straight up.
    SoftEdge edgeToward(double dx, double dy) const {
        double phi = std::fmod(atan2_(dx, -dy) - startAngle_, sectorAngle_);
        if (phi < 0.0) phi += sectorAngle_;
        const double R = apothem_ / cos_(std::fabs(halfSector_ - phi));
        const double c = innerRatio_ * (R + 0.5);
        return {R, c, std::max(R + 0.5 - c, kMinFadeWidth), power_, pow_};
    }

    double radius() const { return radius_; }

private:
    double radius_;
    double startAngle_;
    double sectorAngle_;
    double halfSector_;
    double apothem_;  // centre to the middle of each side
    double outerRadiusSquared;
    double innerRatio_;
    double power_;
    Atan2Func atan2_;
    CosFunc cos_;
    PowFunc pow_;
};

}  // namespace Drawer
