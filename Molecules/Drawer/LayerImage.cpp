/*
 * Holds the helpers that both layer drawers call from their constructors and execute functions:
 * the leaf choice, the source matrix, the sampling block, the corner maps, the area bounds, the
 * threading test and the suite acquisition. The corners and the wipe box are carried through the
 * inverse of layerSourceMatrix. layerPixelArea turns those corners into the area that
 * doMultithread tests.
 */
#include "Drawer/LayerImage.h"

#include <algorithm>
#include <cmath>

#include "Drawer/LayerDrawer.h"

namespace Drawer {

namespace {

// Mode settings this close to "no change" draw plain.
constexpr float kUnchanged = 1e-6f;
// Sample radii are held to this range in layerSampling.
constexpr double kMinSampleRadius = 0.5;
constexpr double kMaxSampleRadius = 50.0;
constexpr A_long kTransparentOutside = 1;  // PF_SampPB::samp_behave
// The area reaches this far beyond the drawn region corners.
constexpr double kAreaMargin = 1.5;
// Bounds are held this far around the world before they become integers.
constexpr double kAreaSlack = 2.0;
constexpr int kRowsPerLayerThread = 3;
// An area sample's host call, and each source pixel it weighs, in pixel work.
constexpr std::int64_t kAreaSampleCallWork = 48;
constexpr std::int64_t kSourcePixelWork = 4;

bool isOne(float v) { return std::fabs(1.0f - v) < kUnchanged; }

}  // namespace

LayerLeaf layerLeafOf(const LayerDrawerParameters& params) {
    const Orvane::Color<float>& c = params.color;
    switch (params.mode) {
        case 1:
            // The hue shift is compared with 0 and both factors with 1. For example, colour (0, 1,
            // 1) draws plain, while (0.5, 1, 1) draws HLS.
            return std::fabs(c.red) < kUnchanged && isOne(c.green) && isOne(c.blue) ? LayerLeaf::Plain
                                                                                    : LayerLeaf::Hls;
        case 2:
            return isOne(c.red) && isOne(c.green) && isOne(c.blue) ? LayerLeaf::Plain : LayerLeaf::Tint;
        case 3:
            // Fill never falls back to plain, because it replaces every colour.
            return LayerLeaf::Fill;
        default:
            return LayerLeaf::None;
    }
}

Orvane::Matrix3<double> layerSourceMatrix(const LayerDrawerParameters& params, const PF_LayerDef& source) {
    // Dividing by the scale undoes the drawn size: scale 2 makes two output pixels cover one
    // source pixel.
    const Vector scale(1.0 / params.scale.x, 1.0 / params.scale.y);
    const Vector centre(source.width / 2.0, source.height / 2.0);
    return Orvane::translation(-params.position) * Orvane::rotation(-params.rotation) * Orvane::scaling(scale) *
           Orvane::translation(centre);
}

PF_SampPB layerSampling(double sampleRadius, PF_LayerDef* source) {
    // For example, 0.2 becomes 0.5, 80 becomes 50 and 3 stays 3. A NaN radius fails the first
    // test, and std::min(50, NaN) then returns 50.
    const double r = sampleRadius < kMinSampleRadius ? kMinSampleRadius : std::min(kMaxSampleRadius, sampleRadius);
    PF_SampPB sampling{};
    // 16.16 fixed point rounded to nearest: 0.5 becomes 32768 and 1.25 becomes 81920.
    sampling.x_radius = static_cast<PF_Fixed>(r * 65536.0 + 0.5);
    sampling.y_radius = sampling.x_radius;
    sampling.src = source;
    sampling.samp_behave = kTransparentOutside;
    return sampling;
}

std::int64_t areaSampleWork(const PF_SampPB& sampling) {
    // The side is counted in source pixels. Radius 50 (3276800) gives a side of 101, so the work
    // is 48 + 10201 * 4 = 40852.
    const double side = 2.0 * std::max(sampling.x_radius, sampling.y_radius) / 65536.0 + 1.0;
    return kAreaSampleCallWork + static_cast<std::int64_t>(side * side) * kSourcePixelWork;
}

std::array<Vector, 4> layerRegionCorners(const LayerDrawerParameters& params, const Orvane::Matrix3<double>& toDrawn) {
    const Orvane::Rect<int>& r = params.region;
    const double left = r.left - 1.0;
    const double top = r.top - 1.0;
    return {Orvane::transformPoint(toDrawn, Vector(left, top)), Orvane::transformPoint(toDrawn, Vector(r.right, top)),
            Orvane::transformPoint(toDrawn, Vector(r.right, r.bottom)),
            Orvane::transformPoint(toDrawn, Vector(left, r.bottom))};
}

WipeBox layerWipeBox(const Orvane::Matrix3<double>& toDrawn, const PF_LayerDef& source) {
    // The box runs between the corner pixels' coordinates, one pixel short of the width and the
    // height.
    const double right = source.width - 1.0;
    const double bottom = source.height - 1.0;
    return {Orvane::transformPoint(toDrawn, Vector(0.0, 0.0)), Orvane::transformPoint(toDrawn, Vector(right, 0.0)),
            Orvane::transformPoint(toDrawn, Vector(right, bottom)),
            Orvane::transformPoint(toDrawn, Vector(0.0, bottom))};
}

Orvane::Rect<int> layerPixelArea(const std::array<Vector, 4>& corners, const PF_LayerDef* output,
                                 AreaRounding rounding) {
    // A null output world gives an empty area.
    if (!output) return {};
    const int width = std::max<A_long>(output->width, 0);
    const int height = std::max<A_long>(output->height, 0);
    const bool outward = rounding == AreaRounding::Outward;
    // int() of the clamped bound truncates toward zero, as the flat area asks.
    const auto lower = [outward](double v, int limit) {
        // Clamping to [-2, limit + 2] before the cast keeps far corners within int range. For
        // example, x = 1e12 becomes width + 2 and is later clamped to width.
        return static_cast<int>(std::clamp(outward ? std::floor(v) : v, -kAreaSlack, limit + kAreaSlack));
    };
    const auto upper = [outward](double v, int limit) {
        return static_cast<int>(std::clamp(outward ? std::ceil(v) : v, -kAreaSlack, limit + kAreaSlack));
    };
    // The bounds start inverted, with left at width and right at 0, so the four corners' min and
    // max set every bound.
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (const Vector& p : corners) {
        // A single non-finite corner empties the whole area.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // A corner at x = 10.7 with the 1.5 margin gives left int(9.2) = 9 and right int(12.2) =
        // 12 when truncating, or 9 and ceil(12.2) = 13 when rounding outward.
        left = std::min(left, lower(p.x - kAreaMargin, width));
        top = std::min(top, lower(p.y - kAreaMargin, height));
        right = std::max(right, upper(p.x + kAreaMargin, width));
        bottom = std::max(bottom, upper(p.y + kAreaMargin, height));
    }
    // An area lying wholly past one side of the world collapses here to zero width or height. For
    // example, if every corner has x > width, left and right both end at width.
    return Orvane::Rect<int>(std::clamp(left, 0, width), std::clamp(top, 0, height), std::clamp(right, 0, width),
                             std::clamp(bottom, 0, height));
}

bool layerRowsWorthThreads(const Orvane::Rect<int>& area, int threadCount) {
    // For example, 8 threads need an area at least 24 rows high; the product is taken in 64 bits.
    return area.height() >= static_cast<std::int64_t>(kRowsPerLayerThread) * threadCount;
}

void acquireSamplingSuite(AEGP_SuiteHandler& suites, Orvane::Bpc bpc) {
    switch (bpc) {
        case Orvane::Bpc::Bits8:
            suites.Sampling8Suite1();
            return;
        case Orvane::Bpc::Bits16:
            suites.Sampling16Suite1();
            return;
        case Orvane::Bpc::Float32:
            suites.SamplingFloatSuite1();
            return;
    }
}

}  // namespace Drawer
