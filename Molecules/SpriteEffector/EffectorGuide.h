// The guides of the effectors' zones and axes.
#pragma once

#include "Camera/E.h"
#include "Common/ElementGuide.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// A zone as its guide shows it; mode in ZoneMode values, lengths in pixels.
struct ZoneShape {
    int mode;
    Orvane::Vector3<double> c;
    double radius, width, height, depth, falloff;
    E frame;
};

// For a draw event in the composition or layer window: the zone's centre, then its shape and
// the outer edge of its falloff band; marks the event handled.
PF_Err drawZoneGuide(PF_InData* in_data, PF_OutData* out_data, PF_EventExtra* extra, const GuideStyle& style,
                     const ZoneShape& zone);

// Where the axes guide of the Effector and the Noise Field finds its parameters.
struct AxesGuideParams {
    int zoneFirst;      // "Zone Center" is zoneFirst + 1, its z zoneFirst + 2
    int useZoneCenter;  // "R Center" and its z follow
    int axisX;          // "Axis Y" and "Axis Z" follow
    int guideFirst;
};

// The zone centre, the R centre when it is its own, and arrows along the three axes (x red,
// -y green, z blue); marks the event handled.
PF_Err drawAxesGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params, PF_EventExtra* extra,
                     const AxesGuideParams& where);

}  // namespace Common
