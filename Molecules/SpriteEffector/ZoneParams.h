// The zone group of the Effector, Distortion and Noise Field elements: 13 parameters
// addressed from the group's first index, their visibility by "Zone Mode", and the zone's
// guide in the composition and layer windows.
#pragma once

#include <initializer_list>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

namespace ZoneParam {
enum Offset : int {
    kMode = 0,
    kCenter,
    kCenterZ,
    kRadius,
    kWidth,
    kHeight,
    kDepth,
    kFalloff,
    kPower,
    kInvert,
    kRotationX,
    kRotationY,
    kRotationZ,
    kCount
};
}  // namespace ZoneParam

// "Zone Mode" values; 2 is the popup's separator.
namespace ZoneMode {
enum : int { kWhole = 1, kHalfSpace = 3, kLine = 4, kSphere = 5, kCuboid = 6 };
}  // namespace ZoneMode

// Adds the 13 parameters with identifiers base..base+12; the first refused one's error.
PF_Err ZoneParamsSetup(PF_InData* in_data, int base);

// Shows and hides the radius, sizes, falloff and rotations by the mode at base.
PF_Err ZoneUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef** params, int base);

// Shows or hides each listed parameter (index, shown) of the calling effect through its
// stream, in order; the first error stops.
PF_Err showParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef** params,
                  std::initializer_list<std::pair<int, bool>> shown);

// Draws the zone (centre, shape and falloff band) for a draw event in the composition or
// layer window, in the style of the guide group at guideBase.
PF_Err ZoneHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params, PF_LayerDef* output,
                       PF_EventExtra* extra, int zoneBase, int guideBase);

}  // namespace Common
