// The "Repeater" parameter group: 112 parameters that every shape atom carries inside
// its "Repeater" topic and the Repeater atom carries at 2. Parameters are addressed by
// base + offset at run time. Each identifier equals its position except in the three
// Transition subgroups, whose identifiers start ten positions further on (saved
// projects hold values under these identifiers, duplicates included).
#pragma once

#include "pf_effect.h"

namespace Common {

namespace RepeaterGroup {

// Offsets from the group's base.
enum Offset : int {
    kType = 0,
    kCenter = 1,
    kPoint1 = 2,
    kPoint2 = 3,
    kPoint3 = 4,
    kPoint4 = 5,
    kPath = 6,
    kAllPaths = 7,
    kTextLayer = 8,
    kOutlineIndex = 9,
    kAllOutlines = 10,
    kPathTransform = 11,  // topic
    kRandomMode = 17,
    kRandomDistance = 18,
    kRandomSeed = 19,
    kDelay = 20,
    kNumberX = 21,
    kDelayX = 22,
    kWidth = 23,
    kAlignmentX = 24,
    kOffsetX = 25,
    kNumberY = 26,
    kDelayY = 27,
    kHeight = 28,
    kAlignmentY = 29,
    kOffsetY = 30,
    kBorderRadius = 31,
    kEvenRowOffset = 32,
    kSides = 33,
    kCentralAngle = 34,
    kRadius = 35,
    kRadius2 = 36,
    kRotation = 37,
    kAutoRotate = 38,
    kColorTransitionMode = 40,
    kColorTransitionPer = 41,
    kColorTransitionSeed = 42,
    kColorTransitionInPoint = 43,
    kColorTransitionDuration = 44,
    kColorTransitionColor = 45,
    kColorTransitionOpacity = 46,
    kOrderTopic = 48,  // of the main axis, then its "Transition" topic, then the X and Y axes alike
    kOrder = 49,       // "Order", then "Order Seed"
    kTransition = 53,  // the main transition's first member, in Transition::Member order
    kOrderX = 65,
    kTransitionX = 69,
    kOrderYTopic = 80,
    kOrderY = 81,
    kTransitionYTopic = 84,
    kTransitionY = 85,
    kScatterTopic = 96,
    kScatterTime = 97,
    kScatterX = 98,
    kScatterY = 99,
    kScatterScale = 100,
    kScatterGraphicScalingOnly = 101,
    kScatterRotation = 102,
    kScatterOpacity = 103,
    kScatterHue = 104,
    kScatterLightness = 105,
    kScatterSaturation = 106,
    kScatterSeed = 107,
    kSeedForScatter = 108,
    kDrawMode = 110,
    kDrawSeed = 111,
    kCount = 112
};

// The members of an "Order" and of a "Transition" subgroup, as offsets from its first.
namespace Order {
enum Member : int { kMode = 0, kSeed };
}  // namespace Order
namespace Transition {
enum Member : int {
    kInPoint = 0,
    kDuration,
    kPosition,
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

}  // namespace RepeaterGroup

// "Repeater Type" popup values; a separator item (2, 11, 13) acts as the item after it.
namespace RepeaterType {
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
    kPlane = 14,
    kDisk = 15,
    kCount = 15
};
}  // namespace RepeaterType

// Appends the group's 112 parameters, the first at index base. Stops at the first
// refused parameter and returns its code.
PF_Err RepeaterParamsSetup(PF_InData* in_data, int base);

}  // namespace Common
