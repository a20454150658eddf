// The emitter block: 88 parameters that describe where a Molecule Emitter releases its
// sprites (source shape, axes, transform, shape inputs, colour transition, scatter). The
// Molecule Emitter carries it at 249; a parameter is addressed as base + offset.
#pragma once

namespace Common {

namespace EmitterOffset {

enum Offset : int {
    kType = 0,
    kAxes = 1,  // group
    kXAxis = 2,
    kYAxis = 3,
    kZAxis = 4,
    kAxisAutoOrient = 5,
    kAxesEnd = 6,
    kTransform = 7,  // group
    kAnchorPoint = 8,
    kAnchorPointZ = 9,
    kPosition = 10,
    kPositionZ = 11,
    kScale = 12,
    kXRotation = 13,
    kYRotation = 14,
    kZRotation = 15,
    kTransformEnd = 16,
    kPath = 17,
    kTextLayer = 18,
    kPathTransform = 19,  // group
    kPathAnchorPoint = 20,
    kPathPosition = 21,
    kPathScale = 22,
    kPathRotation = 23,
    kPathTransformEnd = 24,
    kLayer = 25,
    kLayerDetails = 26,  // group
    kFreezeFrame = 27,
    kStretch = 28,
    kTimeOffset = 29,
    kTimeFraction = 30,
    kLayerScale = 31,
    kLayerMap = 32,  // group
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
    kLayerMapEnd = 44,
    kLayerDetailsEnd = 45,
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
    kColorTransition = 59,  // group
    kColorTransitionMode = 60,
    kColorTransitionPer = 61,
    kColorTransitionSeed = 62,
    kColorTransitionInPoint = 63,
    kColorTransitionDuration = 64,
    kColorTransitionColor = 65,
    kColorTransitionOpacity = 66,
    kColorTransitionEnd = 67,
    kScatter = 68,  // group
    kScatterStretch = 69,
    kScatterX = 70,
    kScatterY = 71,
    kScatterZ = 72,
    kScatterScale = 73,
    kScatterGraphicScalingOnly = 74,
    kScatterRotation = 75,
    kScatterOrientations = 76,  // group
    kScatterOrientationX = 77,
    kScatterOrientationY = 78,
    kScatterOrientationZ = 79,
    kScatterOrientationsEnd = 80,
    kScatterOpacity = 81,
    kScatterHue = 82,
    kScatterLightness = 83,
    kScatterSaturation = 84,
    kScatterSeed = 85,
    kSeedForScatter = 86,
    kScatterEnd = 87,
    kCount = 88
};

}  // namespace EmitterOffset

// "Emitter Type" popup values; 2, 6 and 11 are separators.
namespace EmitterType {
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
}  // namespace EmitterType

}  // namespace Common
