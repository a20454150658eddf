// One frame of the Molecules effect: the mode's procedure, one sample or the average of the
// motion-blur samples in a temporary world, then compositing into the output at the chosen
// opacity, over a cleared output or over the layer's own image with a blending mode.
#include <algorithm>

#include "App/AccumulationWorld.h"
#include "App/App.h"
#include "App/MotionBlurSamples.h"
#include "Common/MoleculesParams.h"
#include "OrvaneCommonParams.h"
#include "OrvaneTime.h"
#include "aegp_comp_suite.h"
#include "aegp_item_suite.h"
#include "aegp_layer_suite.h"
#include "orvane/stream/stream.h"
#include "orvane/world/world.h"

namespace Common {

namespace {

using namespace Molecules;

constexpr double kDefaultFrameRate = 30.0;
constexpr double kDegreesPerTurn = 360.0;
// The valid maximum of "Motion Blur Samples": more is never asked of a host that keeps it.
constexpr int kMaxMotionBlurSamples = 256;
const Orvane::Color<float> kTransparent(0.0f, 0.0f, 0.0f, 0.0f);

// A host ratio in degrees as a fraction of a full turn; no ratio without a denominator.
double turnsOf(const A_Ratio& degrees) {
    return degrees.den ? double(degrees.num) / double(degrees.den) / kDegreesPerTurn : 0.0;
}

int widthOf(const Orvane::WorldPtr& world) { return world && world->get() ? world->get()->width : 0; }
int heightOf(const Orvane::WorldPtr& world) { return world && world->get() ? world->get()->height : 0; }

}  // namespace

PF_Err App::render() {
    const int err = readCompositionSize();
    return err ? err : renderApp();
}

int App::readCompositionSize() {
    AEGP_ItemH item = nullptr;
    A_long width = 0, height = 0;
    PF_Err err = suites_.CompSuite15()->AEGP_GetItemFromComp(comp_, &item);
    if (!err) err = suites_.ItemSuite13()->AEGP_GetItemDimensions(item, &width, &height);
    if (err) return err;
    compWidth_ = width;
    compHeight_ = height;
    return 0;
}

int App::draw() {
    int err = prepareParameters();

    bool motionBlur = false;
    switch (intValue(kValueMotionBlur)) {
        case kMotionBlurOn: motionBlur = true; break;
        case kMotionBlurCompSettings: {
            AEGP_LayerFlags layerFlags = 0;
            if (!err) err = suites_.LayerSuite13()->AEGP_GetLayerFlags(layer_, &layerFlags);
            if (!err && (layerFlags & AEGP_LayerFlag_MOTION_BLUR)) {
                AEGP_CompFlags compFlags = 0;
                err = suites_.CompSuite15()->AEGP_GetCompFlags(comp_, &compFlags);
                motionBlur = !err && (compFlags & AEGP_CompFlag_ENABLE_MOTION_BLUR);
            }
            break;
        }
        default: break;
    }
    if (err) return err;

    Orvane::WorldPtr world;
    err = Orvane::createWorld(in_data_, out_data_, suites_, bpc_, widthOf(outputWorld_), heightOf(outputWorld_), true,
                              world);
    if (err) return err;  // the cancel too, when the stop came while the host made it: the frame ends stopped
    staticParameters_.output = world->get();

    if (hasAtoms_) err = motionBlur ? drawMotionBlur(world) : drawNormal(world);
    if (!err) err = composite(world);

    // The temporary world goes with this call: nothing may draw into it afterwards.
    staticParameters_.output = nullptr;
    return err;
}

int App::composite(const Orvane::WorldPtr& world) {
    const double opacity = realValue(kValueOpacity) * 0.01;
    const Orvane::Rect<int> whole(0, 0, widthOf(world), heightOf(world));
    Orvane::BlendingMode mode = Orvane::kBlendNormal;
    int err = 0;
    if (!zDepth_ && boolValue(kValueOnOriginal)) {
        err = Orvane::copy(in_data_, inputWorld_, outputWorld_);
        mode = static_cast<Orvane::BlendingMode>(convertBlendingMode(intValue(kValueBlendingMode)));
    } else {
        // With depth colours the layer's own image is never kept.
        err = Orvane::fill(in_data_, outputWorld_, kTransparent);
    }
    if (err) return err;
    return Orvane::blend(in_data_, world, outputWorld_, bpc_, whole, Orvane::Vector2<int>(0, 0), mode, opacity,
                         false);
}

int App::drawNormal(Orvane::WorldPtr& /*world*/) {
    const A_Time layerTime = now();
    A_Time compTime{0, 1};
    const int err = suites_.LayerSuite13()->AEGP_ConvertLayerToCompTime(layer_, &layerTime, &compTime);
    return err ? err : drawApp(compTime, moleculeTime_);
}

int App::drawMotionBlur(Orvane::WorldPtr& world) {
    const AEGP_LayerSuite13* layers = suites_.LayerSuite13();
    const A_Time layerNow = now();
    A_Time compNow{0, 1};
    int err = layers->AEGP_ConvertLayerToCompTime(layer_, &layerNow, &compNow);

    double frameRate = kDefaultFrameRate;
    if (!err) err = suites_.CompSuite15()->AEGP_GetCompFramerate(comp_, &frameRate);
    if (!(frameRate > 0.0)) frameRate = kDefaultFrameRate;  // a rate that cannot divide

    double angle = 0.0, phase = 0.0;
    if (boolValue(kValueOverrideShutter)) {
        angle = realValue(kValueShutterAngle) / kDegreesPerTurn;
        phase = realValue(kValueShutterPhase) / kDegreesPerTurn;
    } else if (!err) {
        A_Ratio compAngle{0, 1}, compPhase{0, 1};
        err = suites_.CompSuite15()->AEGP_GetCompShutterAnglePhase(comp_, &compAngle, &compPhase);
        if (!err) {
            angle = turnsOf(compAngle);
            phase = turnsOf(compPhase);
        }
    }
    const double start = Time::secondsOf(compNow) + phase / frameRate;
    const double span = angle / frameRate;

    // "Time(sec)" and "Time Mode" are read again for every sample, at its composition time.
    Orvane::Stream<double> timeStream(pluginId_, in_data_, suites_);
    Orvane::Stream<double> timeModeStream(pluginId_, in_data_, suites_);
    if (!err) err = timeStream.init(effect_.get(), parameterIndexOf(kValueTime));
    if (!err) err = timeModeStream.init(effect_.get(), parameterIndexOf(kValueTimeMode));

    AccumulationWorld accumulation(in_data_, suites_, bpc_, widthOf(outputWorld_), heightOf(outputWorld_));
    const int count = std::min(intValue(kValueMotionBlurSamples), kMaxMotionBlurSamples);
    for (int i = 0; !err && i < count; ++i) {
        const A_Time sampleTime = motionBlurSampleTime(start, span, i, count);
        double seconds = 0.0, timeMode = 0.0;
        A_Time sampleLayerTime{0, 1};
        err = timeStream.getValue(sampleTime, AEGP_LTimeMode_CompTime, false, &seconds);
        if (!err) err = timeModeStream.getValue(sampleTime, AEGP_LTimeMode_CompTime, false, &timeMode);
        if (!err) err = layers->AEGP_ConvertCompToLayerTime(layer_, &sampleTime, &sampleLayerTime);
        if (err) break;
        const bool relative = timeMode >= kTimeRelative && timeMode < kTimeRelative + 1;
        const double moleculeTime = relative ? seconds + Time::secondsOf(sampleLayerTime) : seconds;

        // The world starts cleared, and taking a sample clears it again for the next.
        err = drawApp(sampleTime, moleculeTime);
        if (!err) err = accumulation.take(world->get());
        if (!err && in_data_->inter.abort) err = in_data_->inter.abort(in_data_->effect_ref);
    }
    if (!err) err = accumulation.bake(world->get());
    return err;
}

}  // namespace Common
