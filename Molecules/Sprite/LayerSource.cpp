/*
 * Reads one source layer for the layer-based generators and emitters. bindWith binds the layer
 * popup, the timing and the three pixel maps into the owner's streams; it serves both
 * SpriteGenerator and Emitter owners. For each step, open turns the step time into the source
 * layer's time and checks out its image, refetching only when slot or time changed. extent and
 * prepareMap then work from that image. applyMap is called per birth to scale, fade and colour a
 * seed from the pixel at (u, v).
 */
#include "Sprite/LayerSource.h"

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterColor.h"
#include "OrvaneTime.h"
#include "Sprite/Emitter.h"

namespace Common {

namespace {

constexpr int kEdgeMode = int(EdgeMode::Edge);  // samples past the layer's edges take its edge pixels

// The full-resolution extent of a downsampled one; a factor that is no factor leaves it.
double fullResolution(double extent, const PF_RationalScale& factor) {
    // For example, a 960-pixel width at a downsample of 1/2 becomes 1920. A zero or negative
    // factor leaves the width as it is.
    return factor.num > 0 && factor.den > 0 ? extent * factor.den / factor.num : extent;
}

}  // namespace

template <typename Owner>
int LayerSource::bindWith(Owner& g, StreamList& streams, const Indices& at) {
    using Units::percent;
    // The popup is 1-based and slots are 0-based, so the first layer, entry 1, becomes slot 0.
    int err = g.template addStream<int>(streams, at.layer, slot_, [](int v) { return v - 1; });
    if (!err) err = g.template addStream<bool>(streams, at.freezeFrame, freezeFrame_, {});
    // freezeFrame_ is read once here, so only the timing inputs that apply at bind time are bound
    // and updated later.
    if (!err && freezeFrame_) err = g.template addStream<double>(streams, at.time, timeFraction_, percent);
    if (!err && !freezeFrame_) err = g.template addStream<double>(streams, at.stretch, stretch_, percent);
    if (!err && !freezeFrame_) err = g.template addStream<double>(streams, at.timeOffset, timeOffset_, {});
    if (!err) err = g.template addStream<double>(streams, at.layerScale, layerScale_, percent);
    // The fields from "Layer Map Scale On" through "Layer Map Color Opacity" sit at consecutive
    // offsets from m.
    const int m = at.mapScaleOn;
    if (!err) err = g.template addStream<bool>(streams, m, mapScaleOn_, {});
    if (!err) err = g.template addStream<int>(streams, m + 1, mapScaleChannel_, {});
    if (!err) err = g.template addStream<double>(streams, m + 2, mapScale_, percent);
    if (!err) err = g.template addStream<double>(streams, m + 3, mapScaleOffset_, percent);
    if (!err) err = g.template addStream<bool>(streams, m + 4, graphicScalingOnly_, {});
    if (!err) err = g.template addStream<bool>(streams, m + 5, mapOpacityOn_, {});
    if (!err) err = g.template addStream<int>(streams, m + 6, mapOpacityChannel_, {});
    if (!err) err = g.template addStream<double>(streams, m + 7, mapOpacity_, percent);
    if (!err) err = g.template addStream<double>(streams, m + 8, mapOpacityOffset_, percent);
    if (!err) err = g.template addStream<bool>(streams, m + 9, mapColorOn_, {});
    if (!err) err = g.template addStream<float>(streams, m + 10, mapColorOpacity_, Units::percentFloat);
    return err;
}

int LayerSource::bind(SpriteGenerator& owner, StreamList& streams, const Indices& indices) {
    return bindWith(owner, streams, indices);
}

int LayerSource::bind(Emitter& owner, StreamList& streams, const Indices& indices) {
    return bindWith(owner, streams, indices);
}

bool LayerSource::sourceTime(double t, const StaticParameters::Layer& entry, double* compTime) const {
    if (freezeFrame_) {
        *compTime = entry.inPoint + timeFraction_ * entry.duration;
        return true;
    }
    // A stretch that is zero, negative or NaN gives no source time, so open reports nothing found.
    if (!(stretch_ > 0.0)) return false;
    *compTime = t / stretch_ + timeOffset_ + entry.inPoint;
    return true;
}

int LayerSource::open(double t, const StaticParameters& sp, bool* found) {
    // *found is only written on success, so it stays as the caller set it when there is no valid
    // slot.
    if (slot_ < 0 || slot_ >= int(sp.layers.size()) || !sp.layers[std::size_t(slot_)].valid) return 0;
    double compTime = 0.0;
    if (!sourceTime(t, sp.layers[std::size_t(slot_)], &compTime)) return 0;
    // Whole 1/50000 s, clamped to what the host's count holds.
    A_Time comp = Time::toHostTime(compTime);
    A_Time layer{0, 1};
    int err = suites_.LayerSuite13()->AEGP_ConvertCompToLayerTime(sp.layer, &comp, &layer);
    if (err) return err;
    // layerTime_ is kept for the emitter's scatter and the cache. A zero scale gives time 0.
    layerTime_ = layer.scale ? double(layer.value) / layer.scale : 0.0;
    if (slot_ != cachedSlot_ || layerTime_ != cachedLayerTime_) {
        // The image is fetched at the converted layer time, not at the comp time.
        err = Orvane::getParameterWorld(inData_, suites_, sp.layerParamBase + slot_, Time::toHostTime(layerTime_),
                                        world_);
        if (err) return err;
        // Each real fetch is counted, so checkouts() shows how often the cache missed.
        ++checkouts_;
        cachedSlot_ = slot_;
        cachedLayerTime_ = layerTime_;
    }
    *found = world_ && world_->hasPixels();
    return 0;
}

Orvane::Vector2<double> LayerSource::extent() const {
    const PF_LayerDef* w = world_ ? world_->get() : nullptr;
    if (!w) return {};
    return {fullResolution(w->width, inData_->downsample_x) * layerScale_,
            fullResolution(w->height, inData_->downsample_y) * layerScale_};
}

void LayerSource::prepareMap(const StaticParameters& sp) {
    sample_ = generateSampleFunc(inData_, suites_, sp.bpc, world_ ? world_->get() : nullptr, kEdgeMode);
    // A channel function is built only for a map that is on, and applyMap calls it only under the
    // same switch.
    scaleChannel_ = mapScaleOn_ ? generateChannelFunc(mapScaleChannel_) : ChannelFunc();
    opacityChannel_ = mapOpacityOn_ ? generateChannelFunc(mapOpacityChannel_) : ChannelFunc();
}

int LayerSource::applyMap(double u, double v, SpriteSeed& seed, bool sample) const {
    Orvane::Color<float> c{0.0f, 0.0f, 0.0f, 0.0f};
    // Without sampling, c stays transparent black, so the maps work from zero channels.
    const int err = sample ? sample_(u, v, c) : 0;
    if (mapScaleOn_) {
        const double f = mapScale_ * scaleChannel_(c) + mapScaleOffset_;
        const double factor = f > 0.0 ? f : 0.0;  // NaN too
        seed.graphicScale *= factor;
        if (!graphicScalingOnly_) seed.scale *= factor;
    }
    if (mapOpacityOn_) {
        const double g = mapOpacity_ * opacityChannel_(c) + mapOpacityOffset_;
        // The opacity factor is clamped to 0 to 1. A NaN fails both tests and gives 0.
        seed.opacity *= g > 0.0 ? (g < 1.0 ? g : 1.0) : 0.0;
    }
    if (mapColorOn_) {
        // Premultiplied and back: a pixel without alpha has no colour and lays black under the seed's.
        Orvane::Color<float> pixel{1.0f, c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha};
        if (c.alpha > 0.0f) pixel = {1.0f, pixel.red / c.alpha, pixel.green / c.alpha, pixel.blue / c.alpha};
        seed.color = layOver(seed.color, pixel, mapColorOpacity_);
    }
    // The sample's error is returned after the seed has already been adjusted.
    return err;
}

}  // namespace Common
