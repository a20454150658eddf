/*
 * Applies one sprite's changes, worked out beforehand, scaled by the zone weight w. Each change is
 * gated by its own active flag and they run in a fixed order: molecule id, time, R, the three axis
 * moves, scale, rotation, orientation, opacity, colour tint and the three hls channels. R uses the
 * sqrt the caller passes.
 */
#include "SpriteEffector/SpriteChanges.h"

#include <algorithm>

#include "Common/GenerateR.h"
#include "SpriteEffector/SpriteEffectorBase.h"

namespace Common {

namespace {

// A factor moved toward 1 by the weight, never below 0.
double weighted(double amount, double w) { return std::max(0.0, (amount - 1.0) * w + 1.0); }

}  // namespace

void SpriteChanges::apply(Sprite& s, double w, A_FpLong (*sqrt)(A_FpLong)) const {
    const Active& a = active;
    // A molecule id can't be blended, so it switches only at half weight or more; at w = 0.49 the
    // sprite keeps its molecule.
    if (a.moleculeId && w >= 0.5) s.moleculeIndex = moleculeId;
    if (a.time) s.localTime += time * w;
    // R moves from the current position, whatever point the zone was tested at.
    if (a.r) moveAwayFrom(s.position, rCentre, r * w, sqrt);
    if (a.x) s.position += axisX * (x * w);
    if (a.y) s.position += axisY * (y * w);
    if (a.z) s.position += axisZ * (z * w);
    if (a.scale) {
        // The scale factor is not clamped: a scale of 2 at w = 0.5 gives 1.5, and a scale of -1 at
        // full weight gives -1.
        const double k = (scale - 1.0) * w + 1.0;
        s.graphicScale *= k;
        if (!graphicScalingOnly) s.scale *= k;
    }
    if (a.rotation) s.rotation += rotation * w;
    if (a.orientation) s.frame = s.frame.rotate(generateR(orientation * w));
    // weighted stops at 0: an opacity of 0.2 at w = 0.5 gives 0.6, and -1 at full weight gives 0
    // rather than -1.
    if (a.opacity) s.opacity *= weighted(opacity, w);
    if (a.color) s.color = overlayTint(s.color, color, float(w) * colorOpacity);
    if (a.hue) s.hls.red = float(double(s.hls.red) + hue * w);
    if (a.lightness) s.hls.green = float(s.hls.green * weighted(lightness, w));
    if (a.saturation) s.hls.blue = float(s.hls.blue * weighted(saturation, w));
}

}  // namespace Common
