// Samplers of another layer's image at normalised coordinates (0 at the left or top
// edge, 1 at the right or bottom edge), and the functions that reduce a sampled
// colour to one channel value. Both are built once per evaluation and called per
// instance.
#pragma once

#include <functional>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "orvane/color.h"
#include "pf_effect.h"

namespace Common {

// (u, v, out) -> host error. out gets straight alpha, red, green, blue (0..1 for 8
// and 16 bits, the float pixel as it is); it is left as it was when nothing is sampled.
using SampleFunc = std::function<int(double u, double v, Orvane::Color<float>& out)>;
using ChannelFunc = std::function<float(Orvane::Color<float>)>;

// Values of the "None|Edge|Repeat|Mirror" popup; any other value behaves as None.
enum class EdgeMode : int { None = 1, Edge = 2, Repeat = 3, Mirror = 4 };

// Bilinear samples through the subpixel_sample of the Sampling suite of the depth
// (taken from, and left cached in, suites; a missing suite throws like every suite
// the handler cannot get). The world must outlive the sampler.
// Edge modes, with x = u w (y likewise):
//   None    outside -1 <= x <= w nothing is sampled (0 returned)
//   Edge    x clamped to 0 .. w - 1
//   Repeat  x wrapped into 0 .. w, then at most w - 1
//   Mirror  x reflected with period 2w, then at most w - 1
// A coordinate that is not finite, or beyond the host's 16.16 range, samples
// nothing. An unknown depth gives a sampler that never samples; a null world one
// that returns PF_Err_BAD_CALLBACK_PARAM.
SampleFunc generateSampleFunc(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc depth, PF_LayerDef* world,
                              int edgeMode);

// 16.16 fixed point, rounded half away from zero; false when x is not finite or
// does not fit.
bool toFixed(double x, PF_Fixed& fixed);
// A source coordinate in 16.16 fixed point for samplers that must take every point:
// beyond +-32767 pixels (and for NaN) the coordinate is clamped first, to a point
// outside any image, where the host's sampler gives its outside value.
PF_Fixed toFixedClamped(double x);

// The value of the element's channel popup: 1 brightness (a max), 2 red, 3 green,
// 4 blue (each times a), 5 alpha, 6 a (max - min) / max, 7 a (max - min),
// 8 a (max + min) / 2, 9 a times the weighted sum 0.299 r + 0.587 g + 0.114 b; any
// other value gives 1.
ChannelFunc generateChannelFunc(int channel);

}  // namespace Common
