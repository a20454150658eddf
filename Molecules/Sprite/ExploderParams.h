// The exploder block: 116 parameters that say where and how the sprites of one explosion
// are released (source shape, frame, transform, shape inputs, colour transition, two
// transition blocks, scatter). The Molecule Exploder carries it at 251. Parameters are
// addressed by base + offset; every identifier equals its position.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/vector.h"
#include "Sprite/ShapeBlockHead.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

namespace ExploderBlock {

using namespace ShapeBlockHead;

enum Offset : int {
    kTransition = 69,   // first member of block 1
    kTransition2 = 83,  // first member of block 2
    kScatterStretch = 97,
    kScatterX = 98,
    kScatterY = 99,
    kScatterZ = 100,
    kScatterScale = 101,
    kScatterGraphicScalingOnly = 102,
    kScatterRotation = 103,
    kScatterOrientationX = 105,
    kScatterOrientationY = 106,
    kScatterOrientationZ = 107,
    kScatterOpacity = 109,
    kScatterHue = 110,
    kScatterLightness = 111,
    kScatterSaturation = 112,
    kScatterSeed = 113,
    kSeedForScatter = 114,
    kCount = 116
};

}  // namespace ExploderBlock

namespace ExploderType = ShapeType;

// Appends the block's 116 parameters, the first at base. Stops at the first refused
// parameter and returns its code (a refused transition block included: later
// parameters would otherwise sit at positions their identifiers do not name).
PF_Err ExploderParamsSetup(PF_InData* in_data, int base);

// Shows, hides and greys the block by "Exploder Type", "Use Number", "Freeze Frame", the
// layer map switches, "Exploder Auto Orient" and "Color Transition Mode". Stops at the first
// failing operation and returns its code.
PF_Err ExploderUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool flag);

// The guide of the block in the composition and layer windows: a dot at the explosion's
// centre, the source shape and the transform's axes. guide is the index of the guide style
// group; position is the effect's "Position" (pixels) and "Position Z".
PF_Err ExploderHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef* output, PF_EventExtra* extra, int base, int guide,
                           Orvane::Vector3<double> position);

}  // namespace Common
