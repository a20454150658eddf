/*
 * The Layer shape of the exploder: its sprites lie at pixels of another layer, over a rectangle of
 * that layer's full-resolution size times "Layer Scale". initExploder binds the block's
 * parameters. layerTime maps the explosion's time to the source layer's own time. generateExploder
 * fetches the layer image at that time, reusing the last one while slot and time are unchanged. It
 * then places each sprite at a hashed point and lets the pixel under it scale, fade and colour it.
 * The placement and the adjustment share the drawn coordinates, which runPipeline consumes.
 */
#include <algorithm>
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "OrvaneSampler.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "Sprite/ShapeCells.h"

namespace Common {

namespace {

constexpr int kTicksPerSecond = 50000;
constexpr int kSampleEdge = static_cast<int>(EdgeMode::Edge);

// Seconds truncated to whole ticks, as a time the host takes.
A_Time ticksOf(double seconds) {
    // For example, 1.23457 s times 50000 is 61728.5, which truncates to 61728 ticks.
    const double ticks = std::trunc(seconds * kTicksPerSecond);
    // The clamp keeps the value within A_long's 32-bit range before the cast, so very large times
    // saturate instead of wrapping.
    return {A_long(std::clamp(ticks, -2147483648.0, 2147483647.0)), kTicksPerSecond};
}

// For half-resolution rendering (1/2) this returns 2.0. A zero numerator leaves the size as it is.
double undoDownsample(const PF_RationalScale& scale) { return scale.num ? double(scale.den) / scale.num : 1.0; }

}  // namespace

LayerExploder::LayerExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                             int base)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), inData_(inData), suites_(suites) {}

int LayerExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    // The layer popup's value passes through popupSlot before it is stored as slot_.
    int err = addStream<int>(own, b + kLayer, slot_, popupSlot);
    if (!err) err = addStream<bool>(own, b + kFreezeFrame, freeze_);
    // Which timing inputs count is settled here: switching "Freeze Frame" later binds nothing.
    if (!err && freeze_) err = addStream<double>(own, b + kTimeFraction, timeFraction_, Units::percent);
    if (!err && !freeze_) err = addStream<double>(own, b + kStretch, stretch_, Units::percent);
    if (!err && !freeze_) err = addStream<double>(own, b + kTimeOffset, timeOffset_);
    // Every binding from here on runs whatever the freeze setting.
    if (!err) err = addStream<double>(own, b + kLayerScale, layerScale_, Units::percent);
    if (!err) err = addStream<bool>(own, b + kLayerMapScaleOn, scaleMapOn_);
    if (!err) err = addStream<int>(own, b + kLayerMapScaleChannel, scaleChannel_);
    if (!err) err = addStream<double>(own, b + kLayerMapScale, scaleMap_, Units::percent);
    if (!err) err = addStream<double>(own, b + kLayerMapScaleOffset, scaleMapOffset_, Units::percent);
    if (!err) err = addStream<bool>(own, b + kLayerMapGraphicScalingOnly, graphicScalingOnly_);
    if (!err) err = addStream<bool>(own, b + kLayerMapOpacityOn, opacityMapOn_);
    if (!err) err = addStream<int>(own, b + kLayerMapOpacityChannel, opacityChannel_);
    if (!err) err = addStream<double>(own, b + kLayerMapOpacity, opacityMap_, Units::percent);
    if (!err) err = addStream<double>(own, b + kLayerMapOpacityOffset, opacityMapOffset_, Units::percent);
    if (!err) err = addStream<bool>(own, b + kLayerMapColorOn, colorMapOn_);
    if (!err) err = addStream<float>(own, b + kLayerMapColorOpacity, colorMapOpacity_, Units::percentFloat);
    if (!err) err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<int>(own, b + kNumberY, countY_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int LayerExploder::layerTime(double t, const StaticParameters& statics, bool& valid, double& time) const {
    valid = false;
    // An out-of-range slot, such as -1 for no layer, leaves valid false and the result zero, so
    // the caller clears its sprites.
    if (slot_ < 0 || slot_ >= int(statics.layers.size())) return 0;
    const StaticParameters::Layer& entry = statics.layers[std::size_t(slot_)];
    // A stretch that is zero, negative or NaN fails the test, so an unfrozen layer with such a
    // stretch counts as no layer.
    if (!entry.valid || (!freeze_ && !(stretch_ > 0.0))) return 0;
    valid = true;
    const double comp =
        freeze_ ? timeFraction_ * entry.duration + entry.inPoint : t / stretch_ + timeOffset_ + entry.inPoint;
    const A_Time compTime = ticksOf(comp);
    A_Time layer{0, 1};
    const int err = suites_.LayerSuite13()->AEGP_ConvertCompToLayerTime(statics.layer, &compTime, &layer);
    // A failed conversion or a zero scale gives time 0. valid stays true and the error is returned
    // to the caller.
    time = !err && layer.scale ? double(layer.value) / double(layer.scale) : 0.0;
    return err;
}

int LayerExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                    const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                    std::vector<SpriteSeedWithM>& out) {
    bool valid = false;
    double time = 0.0;
    // A conversion error is held rather than returned at once. It stops the frame only where a new
    // image would be needed or sprites would be made.
    int pending = layerTime(t, statics, valid, time);
    if (!valid) {
        out.clear();
        return 0;
    }
    // Only a change of slot or time fetches the layer again, so explosions sharing a frozen or
    // unchanged time reuse image_.
    if (slot_ != cachedSlot_ || time != cachedTime_) {
        if (pending) return pending;
        const int index = statics.layerParamBase + slot_;
        if (const int err = Orvane::getParameterWorld(inData_, suites_, index, ticksOf(time), image_)) return err;
        cachedSlot_ = slot_;
        cachedTime_ = time;
    }
    PF_LayerDef* image = image_ ? image_->get() : nullptr;
    if (!image || image->width <= 0 || image->height <= 0 || !image->data) {
        out.clear();
        // An empty or pixel-less image drops any sprites in out and still reports a held
        // conversion error.
        return pending;
    }
    // With an error or no sprites to make, out is left as it is.
    if (pending || n < 1) return pending;

    const SampleFunc sample = generateSampleFunc(inData_, suites_, statics.bpc, image, kSampleEdge);
    const ChannelFunc scaleChannel = generateChannelFunc(scaleChannel_);
    const ChannelFunc opacityChannel = generateChannelFunc(opacityChannel_);
    // The rectangle keeps the layer's full-resolution size.
    const double width = image->width * layerScale_ * undoDownsample(inData_->downsample_x);
    const double height = image->height * layerScale_ * undoDownsample(inData_->downsample_y);
    // The sample coordinates shared by place and adjust: adjust samples where place last drew.
    double fx = 0.0, fy = 0.0;
    const Place place = [&](int i, Placement& p) {
        fx = draw(i, seed, 0.0);
        // The 0.25 salt makes the y draw differ from the x draw for the same index.
        fy = draw(i, seed, 0.25);
        if (useNumber_) {
            // With "Use Number" on, each coordinate snaps to one of countX_ or countY_ grid
            // positions.
            fx = spread(cellOf(fx, countX_), countX_);
            fy = spread(cellOf(fy, countY_), countY_);
        }
        // The point is centred: fx=0 lands on the left edge at -width/2.
        p.point = {width * (fx - 0.5), height * (fy - 0.5), 0.0};
        if (autoOrient_) p.outward = nearestEdge(fx, fy, frame);
        return 0;
    };
    // The pixel under the sprite scales, fades and colours it.
    const Adjust adjust = [&](int, SpriteSeed& s) {
        Orvane::Color<float> c;
        const int err = sample(fx, fy, c);
        if (scaleMapOn_) {
            // The factor has a floor of zero. For example, map 1.0, channel 0.5 and offset -0.2
            // give 0.3, while a result of -0.4 gives 0. A NaN result also gives 0, since max keeps
            // its first argument when the comparison fails.
            const double k = std::max(0.0, scaleMap_ * scaleChannel(c) + scaleMapOffset_);
            s.graphicScale *= k;
            // With "Graphic Scaling Only" on, only the graphic shrinks or grows and the sprite's
            // own scale stays.
            if (!graphicScalingOnly_) s.scale *= k;
        }
        // The opacity factor is clamped to 0 to 1, so the map can only fade a sprite, never
        // brighten it.
        if (opacityMapOn_) s.opacity *= std::clamp(opacityMap_ * opacityChannel(c) + opacityMapOffset_, 0.0, 1.0);
        if (colorMapOn_) {
            // A transparent pixel gives black.
            const float keep = c.alpha > 0.0f ? 1.0f : 0.0f;
            ColorTransition map;
            map.color = {1.0f, c.red * keep, c.green * keep, c.blue * keep};
            map.opacity = colorMapOpacity_;
            // The pixel colour, made opaque, is mixed over the sprite's colour by colorMapOpacity_
            // through the transition's own mix.
            s.color = map.mix(s.color);
        }
        // A sampling error is returned only after the sprite has been adjusted with whatever the
        // sample left in c.
        return err;
    };
    // The scatter amounts were read at the explosion's time, so its values are filed under that time: a frozen or
    // stretched layer time is shared by explosions whose amounts differ.
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, place, adjust);
}

}  // namespace Common
