// The Molecules effect as elements, services and bake targets see it: its match name and its
// parameter list. Parameter indices double as the identifiers saved projects store, so they
// never change. The 98 rendering parameters are also read by value number: their position in
// the definition table and in the value array handed to the application object.
#pragma once

namespace Molecules {

// The effect's match name; elements find Molecules effects on their layer by it.
const char* getPluginName();

inline constexpr int kParamCount = 127;       // the input layer and 126 added parameters
inline constexpr int kRenderParamCount = 98;  // rendering parameters (value numbers 0..97)
inline constexpr int kSlotCount = 10;         // layers, paths, text layers, maps, molecule layers

// Parameter indices (host identifiers).
enum ParamIndex : int {
    kParamMode = 1,
    kParamSetupTopic = 2,
    kParamMoleculeId = 3,
    kParamAtomType = 4,
    kParamAddElements = 5,
    kParamChangeMoleculeId = 6,
    kParamSetupTopicEnd = 7,
    kParamLayersTopic = 8,
    kParamLayer1 = 9,  // .. 18
    kParamLayersTopicEnd = 19,
    kParamPathsTopic = 20,
    kParamPath1 = 21,  // .. 30
    kParamPathsTopicEnd = 31,
    kParamTextLayersTopic = 32,
    kParamTextLayer1 = 33,  // .. 42
    kParamTextLayersTopicEnd = 43,
    kParamMapsTopic = 44,
    kParamMap1 = 45,  // .. 54
    kParamMapsTopicEnd = 55,
    kParamShadingTopic = 56,
    kParamEnableShading = 57,
    kParamAmbient = 58,
    kParamDiffuse = 59,
    kParamOverrideFalloff = 60,
    kParamFalloffRadius = 61,
    kParamFalloffDistance = 62,
    kParamShadingTopicEnd = 63,
    kParamMotionBlurTopic = 64,
    kParamMotionBlur = 65,
    kParamMotionBlurSamples = 66,
    kParamOverrideShutter = 67,
    kParamShutterAngle = 68,
    kParamShutterPhase = 69,
    kParamMotionBlurTopicEnd = 70,
    kParamMolecule = 71,
    kParamAllMolecules = 72,
    kParamTimeMode = 73,
    kParamTime = 74,
    kParamAnchorPoint = 75,
    kParamPosition = 76,
    kParamScale = 77,
    kParamPerspectiveAmount = 78,
    kParamRotation = 79,
    kParamAutoRotate = 80,
    kParamOpacity = 81,
    kParamColor = 82,
    kParamColorOpacity = 83,
    kParamHue = 84,
    kParamLightness = 85,
    kParamSaturation = 86,
    kParamSeed = 87,
    kParamOrder = 88,
    kParamZSorting = 89,
    kParamBlendingMode = 90,
    kParamOnOriginal = 91,
    kParamOn = 92,
    kParamSettingsTopic = 93,
    kParamMoleculeLayersTopic = 94,
    kParamMoleculeLayer1 = 95,  // .. 104
    kParamMoleculeLayersTopicEnd = 105,
    kParamTimeResolution = 106,
    kParamInfiniteTimeResolution = 107,
    kParamVisibilityTopic = 108,
    kParamNearVanish = 109,
    kParamNearFadeDistance = 110,
    kParamFarFadeDistance = 111,
    kParamFarVanish = 112,
    kParamZDepth = 113,
    kParamZDistance1 = 114,
    kParamZColor1 = 115,
    kParamZDistance2 = 116,
    kParamZColor2 = 117,
    kParamVisibilityTopicEnd = 118,
    kParamGrowBounds = 119,
    kParamActiveOnly = 120,
    kParamSettingsTopicEnd = 121,
    kParamUtilityTopic = 122,
    kParamPrefix = 123,
    kParamBake = 124,
    kParamUtilityTopicEnd = 125,
    kParamRefreshCache = 126,
};

// Value numbers: positions in the rendering definition table and in the value array.
enum ValueNumber : int {
    kValueMode = 0,
    kValueLayer1 = 1,       // .. 10
    kValuePath1 = 11,       // .. 20: mask path ids, 0 for none
    kValueTextLayer1 = 21,  // .. 30
    kValueMap1 = 31,        // .. 40
    kValueEnableShading = 41,
    kValueAmbient = 42,
    kValueDiffuse = 43,
    kValueOverrideFalloff = 44,
    kValueFalloffRadius = 45,
    kValueFalloffDistance = 46,
    kValueMotionBlur = 47,
    kValueMotionBlurSamples = 48,
    kValueOverrideShutter = 49,
    kValueShutterAngle = 50,
    kValueShutterPhase = 51,
    kValueMolecule = 52,
    kValueAllMolecules = 53,
    kValueTimeMode = 54,
    kValueTime = 55,
    kValueAnchorPoint = 56,
    kValuePosition = 57,
    kValueScale = 58,
    kValuePerspectiveAmount = 59,
    kValueRotation = 60,
    kValueAutoRotate = 61,
    kValueOpacity = 62,
    kValueColor = 63,
    kValueColorOpacity = 64,
    kValueHue = 65,
    kValueLightness = 66,
    kValueSaturation = 67,
    kValueSeed = 68,
    kValueOrder = 69,
    kValueZSorting = 70,
    kValueBlendingMode = 71,
    kValueOnOriginal = 72,
    kValueOn = 73,
    kValueMoleculeLayer1 = 74,  // .. 83
    kValueTimeResolution = 84,
    kValueInfiniteTimeResolution = 85,
    kValueNearVanish = 86,
    kValueNearFadeDistance = 87,
    kValueFarFadeDistance = 88,
    kValueFarVanish = 89,
    kValueZDepth = 90,
    kValueZDistance1 = 91,
    kValueZColor1 = 92,
    kValueZDistance2 = 93,
    kValueZColor2 = 94,
    kValueGrowBounds = 95,
    kValueActiveOnly = 96,
    kValueBake = 97,
};

// Items of "Mode".
enum Mode : int { kModePreview = 1, kModeSprite = 2, kModeSpriteZ = 3, kModeTextureZ = 4 };
// Items of "Motion Blur".
enum MotionBlur : int { kMotionBlurOff = 1, kMotionBlurOn = 2, kMotionBlurCompSettings = 3 };
// Items of "Time Mode".
enum TimeMode : int { kTimeRelative = 1, kTimeAbsolute = 2 };
// Items of "Auto Rotate".
enum AutoRotate : int { kAutoRotateOff = 1, kAutoRotateOn = 2, kAutoRotateFlip = 3 };
// Items of "Order".
enum Order : int { kOrderAscending = 1, kOrderDescending = 2 };
// Items of the bake popup (value 97); the first is the question.
enum Bake : int { kBakeNone = 1, kBakeLight = 2, kBakeShape = 3, kBakeShapeExpression = 4 };

}  // namespace Molecules
