// The Molecule Locus effect's parameters: identifiers equal positions (saved projects hold
// values under them).
#pragma once

namespace SpriteLocus::Param {

enum Position : int {
    kMoleculeId = 1,
    kNumber = 2,
    kDuration = 3,
    kPositionType = 4,
    kPosition = 5,
    kPath = 6,
    kAllPaths = 7,
    kTextLayer = 8,
    kOutlineIndex = 9,
    kAllOutlines = 10,
    kPathPosition = 11,
    kBake = 12,
    kPathTransform = 13,  // topic
    kPathAnchorPoint = 14,
    kPathTransformPosition = 15,
    kPathScale = 16,
    kPathRotation = 17,
    kPathTransformEnd = 18,
    kPositionZ = 19,
    kScale = 20,
    kGraphicScalingOnly = 21,
    kRotation = 22,
    kAutoRotate = 23,
    kOrientations = 24,  // topic
    kOrientationX = 25,
    kOrientationY = 26,
    kOrientationZ = 27,
    kTransformOrientation = 28,
    kAutoOrient = 30,
    kOpacity = 31,
    kColor = 32,
    kColorOpacity = 33,
    kHue = 34,
    kLightness = 35,
    kSaturation = 36,
    kSeed = 37,
    kTransition = 38,  // topic
    kTransitionInPoint = 39,
    kTransitionDuration = 40,
    kTransitionTime = 41,
    kTransitionOverrideTime = 42,
    kTransitionPosition = 43,
    kTransitionPositionZ = 44,
    kTransitionScale = 45,
    kTransitionGraphicScalingOnly = 46,
    kTransitionRotation = 47,
    kTransitionOpacity = 48,
    kTransitionHue = 49,
    kTransitionLightness = 50,
    kTransitionSaturation = 51,
    kTransitionEnd = 52,
    kOrder = 53,
    kOn = 54,
    kGuide = 55,  // topic
    kGuideStyle = 56,
    kGuideEnd = 59,
    kCount = 60
};

// "Position Type" items.
inline constexpr int kTypeNormal = 1;
inline constexpr int kTypePath = 2;
inline constexpr int kTypeTextLayer = 3;
// The bake popup's items.
inline constexpr int kBakeRest = 1;
inline constexpr int kBakeExecute = 2;
// "Order" items.
inline constexpr int kOrderAscending = 1;

// The parameter of the Molecules effect that a "Path" / "Text Layer" item names:
// item + offset is "Path 1".."Path 10" / "Text Layer 1".."Text Layer 10".
inline constexpr int kMoleculesPathOffset = 20;
inline constexpr int kMoleculesTextLayerOffset = 32;

}  // namespace SpriteLocus::Param
