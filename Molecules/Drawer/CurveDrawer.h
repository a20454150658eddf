// Strokes of one cubic Bezier curve, dashed or whole, whose thickness may follow the "Scale " profile along it:
// sampled into discs, folded into a field on the host's threads and composited from it. CurveDrawer draws the
// hard-edged stroke (fill, stroke band or both), FadedCurveDrawer the soft-edged one in the fill colour.
#pragma once

#include "Drawer/StrokeParameters.h"
#include "Drawer/StrokeSampling.h"

namespace Drawer {

class CurveDrawer {
public:
    // Returns the host error code: the scale stream's, the host's, the abort poll's, or out of memory for a
    // stroke or field above its cap. A curve that misses the output draws nothing and reads no stream.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CurveDrawerParameters* params);
};

class FadedCurveDrawer {
public:
    // As CurveDrawer::execute; draw mode, stroke colour and stroke width are not read.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CurveDrawerParameters* params);
};

// The box of the control points.
Bounds controlBox(const CurveDrawerParameters& params);

// out := the samples of the curve in the block's units, their boxes grown by pad; `work` hears of each sample.
PF_Err generateCurvePoints(CurveDrawerParameters& params, double pad, const StrokeWorkFunc& work, Points& out);

}  // namespace Drawer
