// Another layer's image as the generators that place instances on it read it (the Molecule
// Repeater's Layer layout, the Emitter's Layer shape): one of the `Molecules` effect's "Layer 1"
// to "Layer 10" parameters, at a time taken from that layer's in point and duration ("Layer
// Details": running at "Stretch" from "Time Offset(sec)", or frozen at "Time(%)"), and the pixel
// under an instance driving its scale, opacity and colour ("Layer Map").
//
// The world is checked out only when the slot or the layer time changes and is held between
// calls (motion-blur samples, repeated frames) until then; a failed check-out keeps it.
#pragma once

#include "OrvaneSampler.h"
#include "Sprite/SpriteGenerator.h"
#include "orvane/world/world.h"

namespace Common {

class Emitter;

class LayerSource {
public:
    // The element's parameter indices: "Layer", "Freeze Frame", "Stretch", "Time Offset(sec)",
    // "Time(%)", "Layer Scale" and the first of the eleven "Layer Map" parameters, which follow
    // one another from "Layer Map Scale On" to "Layer Map Color Opacity".
    struct Indices {
        int layer, freezeFrame, stretch, timeOffset, time, layerScale, mapScaleOn;
    };

    LayerSource(PF_InData* inData, AEGP_SuiteHandler& suites) : inData_(inData), suites_(suites) {}

    // Binds "Layer", "Freeze Frame", then by its value now "Time(%)" (frozen) or "Stretch" and
    // "Time Offset(sec)" (running), "Layer Scale" and the layer map through the owner's
    // addStream (a generator or an emitter shape); stops at the first error.
    int bind(SpriteGenerator& owner, StreamList& streams, const Indices& indices);
    int bind(Emitter& owner, StreamList& streams, const Indices& indices);

    // Makes the source of time t (effect seconds) current: the held world and the layer time
    // L, checked out when the slot or L changed. *found stays false when there is nothing to
    // read: an invalid slot, a stretch of 0 or less, an empty layer parameter or one without
    // pixels. The time conversion's or the check-out's error is returned.
    int open(double t, const StaticParameters& sp, bool* found);
    // The layer time of the last open, effect seconds.
    double layerTime() const { return layerTime_; }
    // The held world's size taken back to full resolution and times "Layer Scale".
    Orvane::Vector2<double> extent() const;

    // Builds the sampler and channel functions over the held world, once per call after open.
    void prepareMap(const StaticParameters& sp);
    // The layer map of the pixel at (u, v), fractions of the layer's width and height, applied
    // to seed: scale, then opacity, then colour laid under the seed's. The sampler's error.
    // Without sampling (an error is pending already) the pixel counts as transparent black.
    int applyMap(double u, double v, SpriteSeed& seed, bool sample = true) const;

    // Check-outs made over the object's life.
    int checkouts() const { return checkouts_; }

private:
    template <typename Owner>
    int bindWith(Owner& owner, StreamList& streams, const Indices& indices);
    // The composition time the source is read at (Freeze Frame or running); false when none.
    bool sourceTime(double t, const StaticParameters::Layer& entry, double* compTime) const;

    PF_InData* inData_;
    AEGP_SuiteHandler& suites_;

    int slot_ = 0;  // 0-based
    bool freezeFrame_ = false;
    double stretch_ = 0.0;       // fraction
    double timeOffset_ = 0.0;    // seconds
    double timeFraction_ = 0.0;  // of the layer's duration
    double layerScale_ = 0.0;    // fraction
    bool mapScaleOn_ = false;
    int mapScaleChannel_ = 0;  // 1-based popup value
    double mapScale_ = 0.0, mapScaleOffset_ = 0.0;
    bool graphicScalingOnly_ = false;
    bool mapOpacityOn_ = false;
    int mapOpacityChannel_ = 0;
    double mapOpacity_ = 0.0, mapOpacityOffset_ = 0.0;
    bool mapColorOn_ = false;
    float mapColorOpacity_ = 0.0f;

    int cachedSlot_ = -1;
    double cachedLayerTime_ = 0.0;
    Orvane::WorldPtr world_;
    double layerTime_ = 0.0;
    int checkouts_ = 0;

    SampleFunc sample_;
    ChannelFunc scaleChannel_, opacityChannel_;
};

}  // namespace Common
