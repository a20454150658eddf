// What the flat and the texture layer drawers share: the leaf a block's colour mode asks for, the map from drawn
// points to source pixels, the host's sampling block, the drawn corners of the source region and image, and the
// pixel area around them.
#pragma once

#include <array>
#include <cstdint>

#include "Drawer/Drawer.h"
#include "orvane/matrix.h"

namespace Drawer {

struct LayerDrawerParameters;

enum class LayerLeaf { None, Plain, Hls, Tint, Fill };

// Modes whose settings change nothing (tint multipliers all within 1e-6 of 1; hue shift within 1e-6 of 0 and both
// factors within 1e-6 of 1, in single precision) draw plain; a mode outside 1..3 draws nothing.
LayerLeaf layerLeafOf(const LayerDrawerParameters& params);

// Drawn point -> source point: translate(-position), rotate(-rotation), scale(1 / scale), then translate to the
// source's centre (w / 2, h / 2).
Orvane::Matrix3<double> layerSourceMatrix(const LayerDrawerParameters& params, const PF_LayerDef& source);

// Both radii the sample radius clamped to 0.5..50 in 16.16 fixed point; everything outside the source is
// transparent, so the image's border is anti-aliased like its inside.
PF_SampPB layerSampling(double sampleRadius, PF_LayerDef* source);

// The corners just around the source region, (left - 1, top - 1), (right, top - 1), (right, bottom),
// (left - 1, bottom), carried to drawn points by `toDrawn`.
std::array<Vector, 4> layerRegionCorners(const LayerDrawerParameters& params, const Orvane::Matrix3<double>& toDrawn);

// The source's corner pixels (0, 0), (w - 1, 0), (w - 1, h - 1), (0, h - 1) carried to drawn points: the wipe box.
WipeBox layerWipeBox(const Orvane::Matrix3<double>& toDrawn, const PF_LayerDef& source);

// How the area's bounds become integers: truncation toward zero (flat) or floor and ceil (texture).
enum class AreaRounding { TowardZero, Outward };

// Output pixels within 1.5 pixels of the corners, clamped to the output world. Far corners are clamped before they
// become integers; a corner that is not finite gives an empty area.
Orvane::Rect<int> layerPixelArea(const std::array<Vector, 4>& corners, const PF_LayerDef* output,
                                 AreaRounding rounding);

// One area sample in pixel work: the host call and the source pixels in its box, which grows with the radius.
std::int64_t areaSampleWork(const PF_SampPB& sampling);

// Sampling makes every row dear: the bands go to the host's threads from 3 rows per thread.
bool layerRowsWorthThreads(const Orvane::Rect<int>& area, int threadCount);

// Takes the sampling suite of the depth from the handler (a missing suite throws); no-op for other depths.
void acquireSamplingSuite(AEGP_SuiteHandler& suites, Orvane::Bpc bpc);

}  // namespace Drawer
