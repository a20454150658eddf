// The Molecule Repeater's parameter group: 180 parameters that the Molecule Repeater effect
// carries at 1 and the Molecule Point effect at 276. Parameters are addressed by base + offset;
// every identifier equals its position (saved projects hold values under them).
#pragma once

#include "Sprite/GroupHead.h"
#include "pf_effect.h"

namespace Common {

namespace SpriteRepeaterGroup {

using namespace GroupHead;

// Offsets from the group's base.
enum Offset : int {
    kPoint1 = 17,
    kPoint2 = 18,
    kPoint3 = 19,
    kPoint4 = 20,
    kPath = 21,
    kAllPaths = 22,
    kTextLayer = 23,
    kOutlineIndex = 24,
    kAllOutlines = 25,
    kPathTransform = 26,  // topic
    kPathAnchorPoint = 27,
    kPathPosition = 28,
    kPathScale = 29,
    kPathRotation = 30,
    kLayer = 32,
    kLayerDetails = 33,  // topic
    kFreezeFrame = 34,
    kStretch = 35,
    kTimeOffset = 36,
    kLayerTime = 37,  // "Time(%)"
    kLayerScale = 38,
    kLayerMapScaleOn = 40,  // the first of the eleven "Layer Map" parameters (40 to 50)
    kRandomMode = 53,
    kRandomDistance = 54,
    kRandomSeed = 55,
    kDelay = 56,
    kNumberX = 57,
    kDelayX = 58,
    kWidth = 59,
    kAlignmentX = 60,
    kOffsetX = 61,
    kNumberY = 62,
    kDelayY = 63,
    kHeight = 64,
    kAlignmentY = 65,
    kOffsetY = 66,
    kNumberZ = 67,
    kDelayZ = 68,
    kDepth = 69,
    kAlignmentZ = 70,
    kBorderRadius = 71,
    kEvenRowOffset = 72,
    kSides = 73,
    kCentralAngle = 74,
    kRadius = 75,
    kRadius2 = 76,
    kAutoRotate = 77,
    kAutoOrient = 78,
    kColorTransitionTopic = 79,
    kColorTransitionMode = 80,
    kColorTransitionPer = 81,
    kColorTransitionSeed = 82,
    kColorTransitionInPoint = 83,
    kColorTransitionDuration = 84,
    kColorTransitionColor = 85,
    kColorTransitionOpacity = 86,
    kOrderTopic = 88,  // each axis topic holds one sub-group starting right after it
    kOrder = 89,
    kTransitionTopic = 92,
    kTransition = 93,
    kOrderXTopic = 106,
    kOrderX = 107,
    kTransitionXTopic = 110,
    kTransitionX = 111,
    kOrderYTopic = 124,
    kOrderY = 125,
    kTransitionYTopic = 128,
    kTransitionY = 129,
    kOrderZTopic = 142,
    kOrderZ = 143,
    kTransitionZTopic = 146,
    kTransitionZ = 147,
    kScatterTopic = 160,
    kScatterStretch = 161,
    kScatterX = 162,
    kScatterY = 163,
    kScatterZ = 164,
    kScatterScale = 165,
    kScatterGraphicScalingOnly = 166,
    kScatterRotation = 167,
    kScatterOrientations = 168,  // topic
    kScatterOrientationX = 169,
    kScatterOrientationY = 170,
    kScatterOrientationZ = 171,
    kScatterOpacity = 173,
    kScatterHue = 174,
    kScatterLightness = 175,
    kScatterSaturation = 176,
    kScatterSeed = 177,
    kSeedForScatter = 178,
    kCount = 180
};

// The members of an "Order" and of a "Transition" sub-group, as offsets from its first.
namespace Order {
enum Member : int { kMode = 0, kSeed, kMemberCount };
}  // namespace Order
namespace Transition {
enum Member : int {
    kInPoint = 0,
    kDuration,
    kStretch,
    kPosition,
    kPositionZ,
    kScale,
    kGraphicScalingOnly,
    kRotation,
    kOpacity,
    kHue,
    kLightness,
    kSaturation,
    kMemberCount
};
}  // namespace Transition

}  // namespace SpriteRepeaterGroup

// "Repeater Type" popup values; 2, 11, 14 and 17 are separators.
namespace SpriteRepeaterType {
enum Value : int {
    kPoint = 1,
    kLine = 3,
    kCurve = 4,
    kCircle = 5,
    kSpiral = 6,
    kPolygon = 7,
    kRectangle = 8,
    kPath = 9,
    kTextLayer = 10,
    kGrid = 12,
    kLayer = 13,
    kPlane = 15,
    kDisk = 16,
    kCuboid = 18,
    kSphere = 19,
    kSphereSurface = 20,
    kCount = 20
};
}  // namespace SpriteRepeaterType

// Appends the group's 180 parameters, the first at index base, each with its position as
// identifier. Stops at the first refused parameter and returns its code.
PF_Err SpriteRepeaterParamsSetup(PF_InData* in_data, int base);

// Index axes of a layout, by 0-based "Repeater Type" item: 2 for Circle, 3 for Grid and
// Layer, 1 for every other index.
int getSpriteRepeaterDimensiosn(int typeIndex);

}  // namespace Common
