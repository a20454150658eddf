// The exploder block: 116 parameters that say where and how the sprites of one explosion
// are released (source shape, frame, transform, shape inputs, colour transition, two
// transition blocks, scatter). The Molecule Exploder carries it at 251. Parameters are
// addressed by base + offset; every identifier equals its position.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/vector.h"
#include "Sprite/GroupHead.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

namespace ExploderBlock {

using namespace GroupHead;

enum Offset : int {
    kPath = 17,
    kTextLayer = 18,
    kPathTransform = 19,  // group
    kPathAnchorPoint = 20,
    kPathPosition = 21,
    kPathScale = 22,
    kPathRotation = 23,
    kLayer = 25,
    kLayerDetails = 26,  // group
    kFreezeFrame = 27,
    kStretch = 28,
    kTimeOffset = 29,
    kTimeFraction = 30,
    kLayerScale = 31,
    kLayerMapScaleOn = 33,
    kLayerMapScaleChannel = 34,
    kLayerMapScale = 35,
    kLayerMapScaleOffset = 36,
    kLayerMapGraphicScalingOnly = 37,
    kLayerMapOpacityOn = 38,
    kLayerMapOpacityChannel = 39,
    kLayerMapOpacity = 40,
    kLayerMapOpacityOffset = 41,
    kLayerMapColorOn = 42,
    kLayerMapColorOpacity = 43,
    kUseNumber = 46,
    kNumberX = 47,
    kWidth = 48,
    kAlignmentX = 49,
    kEvenRowOffset = 50,
    kNumberY = 51,
    kHeight = 52,
    kAlignmentY = 53,
    kNumberZ = 54,
    kDepth = 55,
    kAlignmentZ = 56,
    kAutoRotate = 57,
    kAutoOrient = 58,
    kColorTransitionMode = 60,
    kColorTransitionPer = 61,
    kColorTransitionSeed = 62,
    kColorTransitionInPoint = 63,
    kColorTransitionDuration = 64,
    kColorTransitionColor = 65,
    kColorTransitionOpacity = 66,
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

// "Exploder Type" popup values; 2, 6 and 11 are separators.
namespace ExploderType {
enum Value : int {
    kPoint = 1,
    kLine = 3,
    kPath = 4,
    kTextLayer = 5,
    kPlane = 7,
    kLayer = 8,
    kDisk = 9,
    kRing = 10,
    kCuboid = 12,
    kSphere = 13,
    kSphereSurface = 14,
    kCount = 14
};
}  // namespace ExploderType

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
