// Geometry, easing and pixel-area helpers shared by every drawer.
#include "Drawer/Drawer.h"

#include <algorithm>
#include <cmath>

#include "Drawer/Angles.h"
#include "orvane/easing.h"

namespace Drawer {

namespace {

// The constant in both rational forms that fast_atan2 uses.
constexpr double kFastAtanCoefficient = 0.28;
// Beyond this radius fast_atan2's angular error would show over one pixel.
constexpr double kFastAtanRadius = 250.0;

}  // namespace

double fast_atan2(double y, double x) {
    // A zero x would divide by zero, so the angle is +-pi/2 by the sign of y, and 0 at the origin.
    if (x == 0.0) {
        if (y > 0.0) return kHalfPi;
        if (y == 0.0) return 0.0;
        return -kHalfPi;
    }
    const double z = y / x;
    // For |z| < 1, atan(z) is approximated as z / (1 + 0.28 z^2). A negative x shifts the result
    // by pi according to the sign of y. Example: (0.5, -1) gives -0.467 + pi, which is about 2.67.
    if (std::fabs(z) < 1.0) {
        double a = z / (1.0 + kFastAtanCoefficient * z * z);
        if (x < 0.0) a += y >= 0.0 ? kPi : -kPi;
        return a;
    }
    // For |z| >= 1, z / (z^2 + 0.28) is the same form applied to atan(1/z), so the result is pi/2
    // minus it. Below the x axis, pi is subtracted.
    double a = kHalfPi - z / (z * z + kFastAtanCoefficient);
    if (y < 0.0) a -= kPi;
    return a;
}

Atan2Func getAtan2Func(PF_InData* in_data, double radius) {
    // The negated test also sends a NaN radius to fast_atan2.
    if (!(radius > kFastAtanRadius)) return &fast_atan2;
    // Beyond the radius, the host's ansi atan2 is used when the host gives one; otherwise the
    // library's atan2 is used.
    if (in_data && in_data->utils && in_data->utils->ansi.atan2) return in_data->utils->ansi.atan2;
    return &standardAtan2;
}

std::optional<Vector> getIntersection(Vector p1, Vector p2, Vector p3, Vector p4) {
    const Vector d = p4 - p3;
    const Vector toP3 = p3 - p1;
    const Vector p3ToP2 = p2 - p3;
    // a and b are cross products of d with p1-to-p3 and p3-to-p2. a / (a + b) is the fraction
    // along p1-p2 at which the line through p3 and p4 is crossed.
    const double a = d.x * toP3.y - d.y * toP3.x;
    const double b = d.x * p3ToP2.y - d.y * p3ToP2.x;
    const double denominator = a + b;
    // a + b equals the cross product of d with p2 - p1, so it is zero for parallel lines or when
    // p1 equals p2.
    if (denominator == 0.0) return std::nullopt;
    return p1 + (a / denominator) * (p2 - p1);
}

EasingFunc generateEasingFunc(int easingType, int easingMode) {
    // Types 2..9 map to EasingType 1..8, and every other value becomes EasingType 0.
    const auto type = static_cast<Orvane::EasingType>(easingType >= 2 && easingType <= 9 ? easingType - 1 : 0);
    switch (easingMode) {
        case 1:
            return [type](double t) { return Orvane::easeIn<double>(t, type); };
        case 2:
            return [type](double t) { return Orvane::easeOut<double>(t, type); };
        default:
            return [type](double t) { return Orvane::easeInOut<double>(t, type); };
    }
}

WipeBox placeWipeBox(const WipeBox& local, double rotation, Vector center, bool flipX, bool flipY) {
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    WipeBox box;
    // Each corner is rotated about the local origin, then moved to center.
    for (std::size_t i = 0; i < box.size(); ++i) {
        const Vector& p = local[i];
        box[i] = Vector(p.x * c - p.y * s + center.x, p.x * s + p.y * c + center.y);
    }
    // Both flips act on the placed corners, and flipX is applied before flipY.
    if (flipX) {
        std::swap(box[0], box[1]);
        std::swap(box[2], box[3]);
    }
    if (flipY) {
        std::swap(box[0], box[3]);
        std::swap(box[1], box[2]);
    }
    return box;
}

WipeFunc wipeFor(const Common::WipeParameters& wipe, const WipeBox& box) {
    // An empty WipeFunc is one that Painter treats as no wipe.
    return wipe.completion > kWipeThreshold ? generateWipeFunc(wipe, box) : WipeFunc();
}

Orvane::Rect<int> pixelArea(double minX, double minY, double maxX, double maxY, const PF_LayerDef* output,
                            double margin) {
    // floor and ceil widen the extent to whole pixels. Example: minX 10.2 and maxX 20.1 with
    // margin 0.5 give left 9 and right 21.
    const double left = std::floor(minX - margin);
    const double top = std::floor(minY - margin);
    const double right = std::ceil(maxX + margin);
    const double bottom = std::ceil(maxY + margin);
    // The check comes after the margin is applied, so an infinite margin is caught too.
    if (!output || !std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
        return {};
    }
    // Each edge is clamped to [0, limit], with a negative limit counting as 0, before the int
    // conversion.
    const auto clampTo = [](double v, A_long limit) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(std::max<A_long>(limit, 0))));
    };
    return Orvane::Rect<int>(clampTo(left, output->width), clampTo(top, output->height), clampTo(right, output->width),
                             clampTo(bottom, output->height));
}

}  // namespace Drawer
