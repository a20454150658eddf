// What the exploder and emitter blocks share after the group head: the outline and layer sources,
// the layer details, the shape inputs and the colour transition, at the same offsets, and the
// values of their type popups.
#pragma once

#include "Sprite/GroupHead.h"

namespace Common {

namespace ShapeBlockHead {

using namespace GroupHead;

enum Offset : int {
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
};

}  // namespace ShapeBlockHead

// Type popup values; 2, 6 and 11 are separators.
namespace ShapeType {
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
}  // namespace ShapeType

}  // namespace Common
