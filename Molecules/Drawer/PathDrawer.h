// Strokes of one mask path of the effect's layer, dashed or whole, drawn like the curve strokes (CurveDrawer.h):
// PathDrawer the hard-edged stroke, FadedPathDrawer the soft-edged one. Mask lengths are in the command's
// downsampled units, positions in full-size layer pixels; the block's transform and downsample place them.
#pragma once

#include "Common/RenderParameters.h"
#include "Drawer/StrokeParameters.h"
#include "Drawer/StrokeSampling.h"

namespace Drawer {

class PathDrawer {
public:
    // Returns the host error code: the mask's, the scale stream's, the host's, the abort poll's, or out of memory
    // for a stroke or field above its cap. An empty mask slot, or a mask without a segment, draws nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics);
};

class FadedPathDrawer {
public:
    // As PathDrawer::execute; draw mode, stroke colour and stroke width are not read.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics);
};

// Where a mask point lands: the transform of the point at the downsampled size, less `origin`, divided per axis
// by `divisor`, times `scale`.
struct MaskPlacement {
    Orvane::Matrix3<double> transform;
    Vector downsample;
    Vector origin;
    Vector divisor{1.0, 1.0};
    double scale = 1.0;

    Vector place(double x, double y) const;
};

// The mask slot's mask, or none when the slot is empty or its mask holds no segment.
Common::Mask* maskOf(const PathDrawerParameters& params);

// box := the placed control points of the mask: every vertex with its tangent ends (an open path's first in and
// last out tangent left out). The first failed query is returned; the box then holds what was read before it.
PF_Err maskControlBox(Common::Mask& mask, const MaskPlacement& placement, Bounds& box);

// The box the samples can reach: scaled by pointScale, they spread beyond the control box when it exceeds 1.
Bounds reachBox(Bounds box, double pointScale);

// out := the placed samples of the mask scaled by pointScale, their boxes grown by pad; `work` hears of each sample.
PF_Err generatePathPoints(PathDrawerParameters& params, Common::Mask& mask, const MaskPlacement& placement, double pad,
                          const StrokeWorkFunc& work, Points& out);

}  // namespace Drawer
