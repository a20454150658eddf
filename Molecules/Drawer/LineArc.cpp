#include "Drawer/LineArc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Drawer/Angles.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

LineArc::LineArc(PF_InData* in_data, const LineDrawerParameters& params, double halfWidth, double extent)
    : drawable(false),
      radius(params.radius),
      innerLimitSquared(-1.0),
      outerLimitSquared(square(radius + extent + 0.5)),
      sweep(0.0),
      arcStart(params.startAngle),
      atan2Func(getAtan2Func(in_data, radius + halfWidth)) {
    // The limits lie half a pixel beyond the drawn ring, where its coverage is 0 anyway.
    const double inner = radius - extent;
    if (inner >= 0.5) innerLimitSquared = square(inner - 0.5);

    // The arc window: `length` turns placed by `alignment` within the turn from `startAngle`, slid beyond it and
    // cut at the turn's ends outside 0..1.
    const double L = params.length;
    const double a = params.alignment;
    if (a < 0.0) {
        sweep = kTwoPi * L + kTwoPi * a;
    } else if (a > 1.0) {
        sweep = kTwoPi * L - kTwoPi * (a - 1.0);
        arcStart += kTwoPi * (1.0 - L) + kTwoPi * (a - 1.0);
    } else {
        sweep = kTwoPi * L;
        arcStart += a * kTwoPi * (1.0 - L);
    }
    if ((a < 0.0 || a > 1.0) && !(sweep > 0.0)) return;  // an empty window: nothing to draw
    if (!std::isfinite(sweep) || !std::isfinite(arcStart) || !drawableMagnitudes({params.width, extent}) ||
        !drawableMagnitudes({params.center.x, params.center.y, radius})) {
        return;
    }
    startPoint = radius * Vector(std::sin(arcStart), -std::cos(arcStart));
    endPoint = radius * Vector(std::sin(arcStart + sweep), -std::cos(arcStart + sweep));
    drawable = true;
}

double LineArc::distance(double dx, double dy) const {
    const double q = dx * dx + dy * dy;
    if (innerLimitSquared > q || q > outerLimitSquared) return std::numeric_limits<double>::max();
    double phi = fmodTwoPi(atan2Func(dx, -dy) - arcStart);
    if (phi < 0.0) phi += kTwoPi;
    if (phi < sweep) return std::fabs(std::sqrt(q) - radius);
    return std::min(std::sqrt(square(startPoint.x - dx) + square(startPoint.y - dy)),
                    std::sqrt(square(endPoint.x - dx) + square(endPoint.y - dy)));
}

}  // namespace Drawer
