/*
 * Holds the noise shape's geometry and colours, computed once from the block: the rectangle's axes
 * from `phase`, its half size, the circle's radius, the fade width and the two colours with their
 * opacities as alpha. rectangle and circle give a point's coverage with its outline ramp and soft
 * edge; colourAt mixes the colours by the noise; corners and wipeBox give the bounds the drawers
 * use for the area and the wipe.
 */
#include "Drawer/NoiseShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Drawer/CornerExtent.h"
#include "Drawer/FadeProfile.h"
#include "Drawer/NoiseDrawer.h"

namespace Drawer {

namespace {

enum Kind { kRectangle = 1, kCircle = 2 };

// The opacity replaces the colour's alpha rather than scaling it.
Orvane::Color<float> withOpacity(Orvane::Color<float> colour, double opacity) {
    colour.alpha = static_cast<float>(opacity);
    return colour;
}

}  // namespace

NoiseShape::NoiseShape(const NoiseDrawerParameters& params, NoiseFunc noiseFunc)
    : kind(params.shape),
      center(params.center),
      localAxisX(std::cos(params.phase), std::sin(params.phase)),
      localAxisY(-std::sin(params.phase), std::cos(params.phase)),
      halfSize(params.width / 2.0, params.height / 2.0),
      radius(params.radius),
      sizeFactor(std::clamp(std::min(params.width, params.height), 0.0, 1.0)),
      fadeWidth(1.0 - params.innerRadius),
      fadePower(params.fadePower),
      rotation(params.rotation),
      highlightColor(withOpacity(params.highlightColor, params.highlightOpacity * params.opacity)),
      shadowColor(withOpacity(params.shadowColor, params.shadowOpacity * params.opacity)),
      noiseFunc(std::move(noiseFunc)) {}

double NoiseShape::softEdge(double k, double t) const {
    // A fade width not above kMinFadeWidth, or not a number, leaves the coverage unchanged.
    if (!(fadeWidth > kMinFadeWidth)) return k;
    const double core = 1.0 - fadeWidth;
    if (!(t > core)) return k;
    // With innerRadius 0.6, fadeWidth is 0.4 and core 0.6; at t 0.8 the profile gets (0.8 - 0.6) /
    // 0.4 = 0.5.
    return k * fadeProfile(std::clamp((t - core) / fadeWidth, 0.0, 1.0), fadePower);
}

double NoiseShape::rectangle(double x, double y) const {
    const double dx = x - center.x;
    const double dy = y - center.y;
    // Absolute distances along the rectangle's own axes, so one quadrant's test serves all four.
    const double u = std::fabs(dx * localAxisX.x + dy * localAxisX.y);
    const double v = std::fabs(dx * localAxisY.x + dy * localAxisY.y);
    // A rectangle 0.4 pixels wide gets sizeFactor 0.4 on every covered point.
    const double k = ramp(halfSize.x - u) * sizeFactor * ramp(halfSize.y - v);
    if (!(k > kMinCoverage)) return 0.0;
    // The larger normalised distance makes the soft edge follow the rectangle's outline, 1 on it.
    return softEdge(k, std::max(u / halfSize.x, v / halfSize.y));
}

double NoiseShape::circle(double x, double y) const {
    if (!(radius > 0.0)) return 0.0;
    const double dx = x - center.x;
    const double dy = y - center.y;
    const double s2 = dx * dx + dy * dy;
    const double reach = radius + 0.5;
    // Points farther than radius + 0.5 are dropped before the square root.
    if (!(s2 <= reach * reach)) return 0.0;
    const double dist = std::sqrt(s2);
    // t is dist / radius, 1 on the outline, so the fade starts at innerRadius times the radius.
    return softEdge(ramp(radius - dist), dist / radius);
}

Orvane::Color<float> NoiseShape::colourAt(double k, double x, double y) const {
    const float n = static_cast<float>(noiseFunc(x, y));
    const float m = 1.0f - n;
    const auto mix = [n, m](float high, float low) { return n * high + m * low; };
    // The alpha is mixed like the channels; at noise 0.25 it is 0.25 of the highlight's plus 0.75
    // of the shadow's, then scaled by k.
    const float alpha = mix(highlightColor.alpha, shadowColor.alpha);
    return Orvane::Color<float>(static_cast<float>(k * alpha), mix(highlightColor.red, shadowColor.red),
                                mix(highlightColor.green, shadowColor.green),
                                mix(highlightColor.blue, shadowColor.blue));
}

std::array<Vector, 4> NoiseShape::corners() const {
    const Vector& c = center;
    switch (kind) {
        case kRectangle: {
            const Vector w = halfSize.x * localAxisX;
            const Vector h = halfSize.y * localAxisY;
            return {c - w - h, c - w + h, c + w + h, c + w - h};
        }
        case kCircle: {
            const double r = radius;
            // The square's half side is r itself, without the half pixel the wipe box adds.
            return {c + Vector(-r, -r), c + Vector(-r, r), c + Vector(r, r), c + Vector(r, -r)};
        }
        default:
            return {};
    }
}

WipeBox NoiseShape::wipeBox(bool flipX, bool flipY) const {
    if (kind == kCircle) {
        // The circle's wipe box is the square of half side radius + 0.5 about the centre, along
        // the element's rotation axes.
        const double e = radius + 0.5;
        return placeWipeBox({Vector(-e, -e), Vector(e, -e), Vector(e, e), Vector(-e, e)}, rotation, center, flipX,
                            flipY);
    }
    const std::array<Vector, 4> box = corners();
    // The rectangle's wipe box is the box of its four corners, taken along the element's rotation
    // axes.
    return cornerWipeBox(box.data(), box.size(), rotation, 0.0, 0.0, flipX, flipY);
}

}  // namespace Drawer
