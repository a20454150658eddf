/*
 * Builds an arc's sector from the completion, sweep start and start angle, then places pixels
 * relative to it. at gives the angular distance from the middle direction and the along-arc
 * distance to the nearer edge. edgeFrame projects the offset onto that edge's own axes.
 */
#include "Drawer/CircleArc.h"

#include <cmath>

#include "Drawer/Angles.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

namespace {

Vector along(double a) { return Vector(std::sin(a), -std::cos(a)); }
Vector across(double a) { return Vector(std::cos(a), std::sin(a)); }

}  // namespace

CircleArc::CircleArc(PF_InData* in_data, const CircleDrawerParameters& params, double radius)
    : angle_(getAtan2Func(in_data, radius)) {
    const double gap = 1.0 - params.completion;
    // Example: completion 0.75 gives gap 0.25 and a half sweep of 0.75 pi, so the two edges lie at
    // the middle plus and minus 0.75 pi (a2 is 1.25 pi past the middle).
    halfSweep_ = (1.0 - gap) * kPi;
    middle_ = (params.sweepStart - 0.5) * (gap * (-kTwoPi)) + (kPi + params.startAngle);
    const double a1 = halfSweep_ + middle_;
    const double a2 = (gap + 1.0) * kPi + middle_;
    along1_ = along(a1);
    across1_ = across(a1);
    along2_ = along(a2);
    across2_ = across(a2);
}

CircleArc::Position CircleArc::at(double dx, double dy, double d) const {
    const double theta = angle_(dx, -dy);
    double delta = fmodTwoPi(theta - middle_);
    // The fmod result may be negative, so it is lifted into [0, 2pi). It is then folded into
    // 0..pi, with side2 marking the half past pi.
    if (delta < 0.0) delta += kTwoPi;
    const bool side2 = delta > kPi;
    if (side2) delta = kTwoPi - delta;
    // (H - delta) / k equals (H - delta) * d, the arc length in pixels. At d = 0 it divides by
    // kCentreAngle instead, giving a large magnitude.
    const double k = d > 0.0 ? 1.0 / d : kCentreAngle;
    return {delta, (halfSweep_ - delta) / k, side2};
}

CircleArc::EdgeFrame CircleArc::edgeFrame(const Position& position, double dx, double dy) const {
    const Vector p(dx, dy);
    // On side 2 the across axis is negated, so n is measured with the same sign convention on both
    // edges.
    if (position.side2) return {along2_.dot(p), -across2_.dot(p)};
    return {along1_.dot(p), across1_.dot(p)};
}

}  // namespace Drawer
