/*
 * The Layer shape of the Molecule Emitter. initEmitter binds the LayerSource's parameters, then
 * the grid and orientation switches. For each step, generateEmitter opens the source at that time
 * and places births at hashed positions on the source's extent. Each birth is then scaled, faded
 * and coloured by the pixel under it. The source's checkout cache lasts for the emitter's life, so
 * an unchanged layer time fetches nothing again.
 */
#include "Sprite/LayerEmitter.h"

#include <utility>

#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

LayerEmitter::LayerEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           std::shared_ptr<Orvane::EffectHandle> effect, int paramBase)
    : Emitter(pluginId, inData, suites, std::move(effect), paramBase), source_(inData, suites) {}

int LayerEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    const LayerSource::Indices at{b + kLayer,        b + kFreezeFrame, b + kStretch,        b + kTimeOffset,
                                  b + kTimeFraction, b + kLayerScale,  b + kLayerMapScaleOn};
    // Source streams come first. Later bindings run only while err is zero, so the first failure
    // stops all binding.
    int err = source_.bind(*this, own, at);
    if (!err) err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<int>(own, b + kNumberY, countY_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int LayerEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                  const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                  const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                  std::vector<SpriteSeedWithM>& out) {
    bool found = false;
    if (const int err = source_.open(time, staticParameters, &found)) return err;
    if (!found) {
        // Without source pixels no births can land anywhere, so anything already in out is
        // dropped.
        out.clear();
        return 0;
    }
    // This test comes after opening, so the source is still checked out and cached when there is
    // nothing to place.
    if (count < 1) return 0;
    source_.prepareMap(staticParameters);
    const Orvane::Vector2<double> extent = source_.extent();
    // These are shared by both lambdas: map reads the u and v that place last set, and uses them
    // as the pixel coordinate to sample.
    double u = 0.0, v = 0.0;
    const Place place = [&](long long index, Placement& p) {
        // The second draw salts the index.
        u = hashRandom(double(index), seed);
        v = hashRandom(double(index) + 0.25, seed);
        if (useNumber_) {
            // With "Use Number" on, each coordinate snaps to one of countX_ or countY_ grid
            // positions instead of varying freely.
            u = spread(cellOf(math_, u, countX_), countX_);
            v = spread(cellOf(math_, v, countY_), countY_);
        }
        // The unit coordinates are centred on the emitter's origin. For example, u=0.5 lands at
        // x=0, and u=0 at -extent.x/2.
        p.point = {(u - 0.5) * extent.x, (v - 0.5) * extent.y, 0.0};
        if (autoOrient_) p.outward = nearestEdge(u, v, e);
        return 0;
    };
    // While a birth is pending, sampling is skipped and applyMap works from a transparent black
    // colour.
    const Adjust map = [&](long long, bool pending, SpriteSeed& s) { return source_.applyMap(u, v, s, !pending); };
    // The scatter of the layer's time, not the step's.
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, source_.layerTime(),
                       place, map);
}

}  // namespace Common
