/*
 * Builds the App of the active mode and supplies what every mode shares: reading command values by
 * number, the process-wide time grid of element streams, and the parameter records filled before
 * drawing. create picks the subclass from the "On" and "Mode" values. The constructors set the
 * time grid from the values, and the destructor restores the defaults, so one App's settings do
 * not outlive it. prepareParameters builds the global matrix and the transform, dynamic and static
 * records, then scans the layer, path, mask, text-layer and map slots, stopping at the first
 * error.
 */
#include "App/App.h"

#include <cmath>

#include "App/NormalApp.h"
#include "App/NullApp.h"
#include "App/SpriteAppBase.h"
#include "App/TextureApp.h"
#include "Common/MoleculesParams.h"
#include "OrvaneCommonParams.h"
#include "OrvaneTime.h"
#include "Sprite/FrameSprites.h"
#include "aegp_item_suite.h"
#include "aegp_layer_suite.h"

namespace Common {

namespace {

using namespace Molecules;

// Degrees to radians, pi / 180.
constexpr double kDegreesToRadians = 0.017453292519943295;

// The first rows of the global matrix, moved by -anchor, rotated, scaled and moved by
// +position, row by row, so each element follows the same factor order.
Orvane::Matrix3<double> globalMatrix(Orvane::Vector2<double> anchor, Orvane::Vector2<double> position, double scale,
                                     double angle) {
    Orvane::Matrix3<double> m;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int row = 0; row < 3; ++row) {
        double* r = m[row];
        // Each row is treated as a point with weight z: a row (0, 0, 1) is moved in full, while
        // rows with z = 0 are only rotated and scaled. Example: row (0, 0, 1) with anchor (10, 0),
        // angle 0, scale 2 and position (100, 50) becomes (-10, 0), then (-20, 0), then (80, 50).
        const double z = r[2];
        double x = r[0] - z * anchor.x;
        double y = r[1] - z * anchor.y;
        const double rx = x * c - y * s;
        const double ry = x * s + y * c;
        x = rx * scale;
        y = ry * scale;
        r[0] = x + z * position.x;
        r[1] = y + z * position.y;
    }
    return m;
}

Orvane::Vector2<double> pointOf(const Orvane::Plugin::ParameterUnionValue& v) { return {v.point.x, v.point.y}; }

}  // namespace

std::unique_ptr<App> App::create(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data,
                                 PF_SmartRenderExtra* extra, const Orvane::Plugin::ParameterValue* values, bool flag) {
    // Null values or "On" turned off read as mode 0; any mode outside the four cases gets a
    // NullApp.
    const bool on = values && values[kValueOn].value.boolean;
    switch (on ? values[kValueMode].value.integer : 0) {
        case kModePreview: return std::make_unique<NormalApp>(globalData, in_data, out_data, extra, values, flag);
        case kModeSprite: return std::make_unique<SpriteApp>(globalData, in_data, out_data, extra, values, flag);
        case kModeSpriteZ: return std::make_unique<SpriteZApp>(globalData, in_data, out_data, extra, values, flag);
        case kModeTextureZ: return std::make_unique<TextureApp>(globalData, in_data, out_data, extra, values, flag);
        default: return std::make_unique<NullApp>(globalData, in_data, out_data, extra, values, flag);
    }
}

App::App(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra,
         const Orvane::Plugin::ParameterValue* values, bool flag)
    : Orvane::Plugin::App(globalData ? globalData->pluginId : 0, in_data, out_data, extra, values, flag),
      globalData_(globalData) {
    // Reads values through the base class's params_, and sets the mode flags that
    // prepareParameters later copies into the records.
    setTimeResolution();
    staticParameters_.frameTables = std::make_shared<FrameTables>(kMaxFrameSprites);
}

App::App(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data, PF_UserChangedParamExtra* extra,
         const Orvane::Plugin::ParameterValue* values)
    : Orvane::Plugin::App(globalData ? globalData->pluginId : 0, in_data, out_data, extra, values),
      globalData_(globalData) {
    setTimeResolution();
    staticParameters_.frameTables = std::make_shared<FrameTables>(kMaxFrameSprites);
}

App::~App() {
    // These are process-wide statics, so resetting them here makes the next command start from the
    // defaults.
    Time::INFINITE_TIME_RESOLUTION = true;
    Time::TIME_RESOLUTION = Time::kDefaultTimeResolution;
}

void App::setTimeResolution() {
    const int mode = intValue(kValueMode);
    // Shading and Z depth apply only in the two depth modes; every mode except Preview is a sprite
    // mode.
    const bool depthModes = mode == kModeSpriteZ || mode == kModeTextureZ;
    shading_ = depthModes && boolValue(kValueEnableShading);
    spriteMode_ = mode != kModePreview;
    zDepth_ = depthModes && boolValue(kValueZDepth);

    // One frame's duration over the samples per frame. A step that is not a positive,
    // finite number of seconds (a zero or negative time step, a zero divisor) gives no
    // grid to sample on: streams then read exact times.
    const double frame = timeScale_ ? double(in_data_->time_step) / double(timeScale_) : 0.0;
    // Example: time_step 1 at timeScale_ 30 gives a 1/30 s frame, and a "Time Resolution" of 4
    // gives 1/120 s. A value of 0 makes the result infinite, and a zero step over 0 makes it NaN;
    // both are unusable.
    const double resolution = frame / realValue(kValueTimeResolution);
    const bool usable = std::isfinite(resolution) && resolution > 0.0;
    Time::INFINITE_TIME_RESOLUTION = boolValue(kValueInfiniteTimeResolution) || !usable;
    Time::TIME_RESOLUTION = usable ? resolution : Time::kDefaultTimeResolution;

    moleculeTime_ = realValue(kValueTime);
    // Relative mode adds the command's layer time in seconds: time_ 60 at scale 30 adds 2.0.
    if (intValue(kValueTimeMode) == kTimeRelative && timeScale_) moleculeTime_ += double(time_) / double(timeScale_);
}

const Orvane::Plugin::ParameterUnionValue& App::valueOf(int number) const {
    // One shared zero value lets every accessor return a reference, and makes missing or
    // out-of-range values read as zero.
    static const Orvane::Plugin::ParameterUnionValue kNone{};
    return params_ && number >= 0 && number < kRenderParamCount ? params_[number].value : kNone;
}

int App::parameterIndexOf(int number) const {
    // Returns 0 for the same cases in which valueOf returns the zero value.
    return params_ && number >= 0 && number < kRenderParamCount ? params_[number].index : 0;
}

double App::hostFabs(double v) const {
    // Falls back to std::fabs when the host has no utils table or no fabs entry.
    return in_data_->utils && in_data_->utils->ansi.fabs ? in_data_->utils->ansi.fabs(v) : std::fabs(v);
}

Molecule* App::moleculeAt(int moleculeIndex) const {
    return moleculeIndex >= 0 && moleculeIndex < kMoleculeCount ? molecules_[moleculeIndex].get() : nullptr;
}

int App::prepareParameters() {
    // Scale is a percentage: 150 gives 1.5.
    const double scale = realValue(kValueScale) * 0.01;
    const double angle = realValue(kValueRotation) * kDegreesToRadians;
    matrix_ = globalMatrix(pointOf(valueOf(kValueAnchorPoint)), pointOf(valueOf(kValuePosition)), scale, angle);

    transformParameters_.scaleX = scale;
    transformParameters_.scaleY = scale;
    transformParameters_.graphicScale = 1.0;
    transformParameters_.rotation = angle;
    transformParameters_.opacity = 1.0;

    const auto& color = valueOf(kValueColor).color;
    dynamicParameters_.color = Orvane::Color<float>(float(realValue(kValueColorOpacity) * 0.01), color.red,
                                                    color.green, color.blue);
    // The four fields carry 0, the hue as read, and lightness and saturation as fractions of their
    // percentages.
    dynamicParameters_.hls = Orvane::Color<float>(0.0f, float(realValue(kValueHue)),
                                                  float(realValue(kValueLightness) * 0.01),
                                                  float(realValue(kValueSaturation) * 0.01));
    dynamicParameters_.seed = intValue(kValueSeed);

    StaticParameters& sp = staticParameters_;
    sp.shading = shading_;
    sp.zDepth = zDepth_;
    sp.scale = scale;
    sp.perspective = realValue(kValuePerspectiveAmount) * 0.01;
    sp.downsample = {downsampleX_, downsampleY_};
    sp.threadCount = threadCount_;
    sp.layerCentre = {in_data_->width * 0.5, in_data_->height * 0.5};
    // Example: a 1920 × 1080 layer has centre (960, 540); with downsample 0.5 the downsampled
    // centre is (480, 270).
    sp.downsampledCentre = {sp.layerCentre.x * sp.downsample.x, sp.layerCentre.y * sp.downsample.y};
    sp.centreMatrix = Orvane::Matrix3<double>();
    sp.centreMatrix[2][0] = -sp.downsampledCentre.x;
    sp.centreMatrix[2][1] = -sp.downsampledCentre.y;
    sp.blendIndex = convertBlendingMode(intValue(kValueBlendingMode));
    sp.order = intValue(kValueOrder);
    sp.layer = layer_;
    sp.comp = comp_;
    sp.layerParamBase = parameterIndexOf(kValueLayer1);

    // Each scan runs only if the ones before it succeeded, so the first error is the one returned.
    int err = scanLayers(parameterIndexOf(kValueLayer1), sp.layers);
    if (!err) err = scanPaths(parameterIndexOf(kValuePath1), sp.paths);
    if (!err) err = AllMasks::create(pluginId_, in_data_, suites_, layer_, sp.allMasks);
    if (!err) err = scanTextLayers(parameterIndexOf(kValueTextLayer1), sp.textLayers);
    // Map slots are read only in sprite modes; otherwise mapParamBase keeps its earlier value.
    if (spriteMode_) {
        sp.mapParamBase = parameterIndexOf(kValueMap1);
        if (!err) err = scanMapLayers(sp.mapParamBase, sp.maps);
    }
    // Filled whatever the scans returned.
    for (int k = 0; k < kMoleculeCount; ++k) sp.moleculePresent[k] = molecules_[k] != nullptr;

    // bpc and origin are set only when an output world exists; a null world pointer gives origin
    // (0, 0).
    if (outputWorld_) {
        sp.bpc = bpc_;
        const PF_LayerDef* output = outputWorld_->get();
        sp.origin = output ? Orvane::Vector2<double>(output->origin_x, output->origin_y) : Orvane::Vector2<double>();
    }
    return err;
}

int App::getLayerSize(AEGP_LayerH layer, int& width, int& height) {
    AEGP_ItemH item = nullptr;
    const A_Err err = suites_.LayerSuite13()->AEGP_GetLayerSourceItem(layer, &item);
    // A layer with no source item gets the composition size and returns 0 before err is looked at.
    if (!item) {
        width = compWidth_;
        height = compHeight_;
        return 0;
    }
    if (err) return err;
    A_long w = 0, h = 0;
    const A_Err sized = suites_.ItemSuite13()->AEGP_GetItemDimensions(item, &w, &h);
    // width and height keep their old values when the dimension call fails.
    if (!sized) {
        width = w;
        height = h;
    }
    return sized;
}

int App::createAtom(Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int kind,
                    std::shared_ptr<Atom>& out) {
    // Atom::create receives the effect by move; subclasses may override createAtom.
    return Atom::create(pluginId_, in_data_, suites_, layerCentre, std::move(effect), kind, out);
}

}  // namespace Common
