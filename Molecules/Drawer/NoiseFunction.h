// The noise value of the noise drawers: octaves of Perlin noise over the element's noise transform, moving along
// the third noise axis with the evolution and looping every evolution cycle without a seam, then contrast and
// brightness. Built once per draw on the drawing thread; the function owns copies of all it reads and may be
// called from any thread.
#pragma once

#include <functional>

namespace Drawer {

struct NoiseDrawerParameters;

// (x, y) -> the noise value in [0, 1]: 1 the highlight colour, 0 the shadow colour. x and y are output pixels
// (flat) or local plane units (texture).
using NoiseFunc = std::function<double(double x, double y)>;

enum class NoiseFlips { Mirror, Ignore };

// The element's flips mirror the pattern about the shape's centre (flat drawer) or are ignored (texture drawer).
// A noise transform or `scale` that cannot be inverted, or an evolution cycle of 0 or less, gives the constant
// clamp(0.5 + brightness, 0, 1); a value that is not a number gives 0. At most 64 octaves are summed: beyond them
// an octave's amplitude is below the precision of the sum.
NoiseFunc generateNoiseFunc(const NoiseDrawerParameters& params, NoiseFlips flips);

// The octaves of Perlin noise the function sums at a point: twice the block's (clamped) octaves where the evolution
// mixes two cycles. A function that turned out constant sums none, but counts as if it did.
int octavesPerPoint(const NoiseDrawerParameters& params);

}  // namespace Drawer
