/*
 * Drives the Layer layout. It binds a layer source and the grid's counts, alignments and depth,
 * but not width or height. At walk time it opens the source, and if a layer is found it sizes X
 * and Y to the source's extent. It then moves the walk to the source's layer time and lets the
 * grid walk the lattice. Each instance's seed then takes the source map sampled at its column and
 * row.
 */
#include "Sprite/SpriteLayerRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

namespace {

// Where column (or row) k of n samples the layer: 0 at the first edge, 1 at the last.
double sampleFraction(int k, int n) { return n > 1 ? double(k) / (n - 1) : 0.0; }

}  // namespace

int SpriteLayerRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    const LayerSource::Indices at{b + kLayer,          b + kFreezeFrame, b + kStretch,        b + kTimeOffset,
                                  b + kLayerTime,      b + kLayerScale,  b + kLayerMapScaleOn};
    int err = source_.bind(*this, ownStreams_, at);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, x_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentX, x_.alignment, Units::percent);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, y_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentY, y_.alignment, Units::percent);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberZ, z_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, z_.size, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, z_.alignment, Units::percent);
    return err;
}

int SpriteLayerRepeater::walkInstances(Walk& walk) {
    const StaticParameters& sp = walk.staticParameters();
    bool found = false;
    if (const int err = source_.open(walk.time(), sp, &found)) return err;
    // Without a layer there are no instances, and this is not an error.
    if (!found) return 0;
    source_.prepareMap(sp);
    const Orvane::Vector2<double> extent = source_.extent();
    // These sizes must be set before the grid walk, whose steps divide them.
    x_.size = extent.x;
    y_.size = extent.y;
    // Instance delays are then subtracted from the layer time, not from the walk's own time.
    walk.setTime(source_.layerTime());
    return SpriteGridRepeater::walkInstances(walk);
}

int SpriteLayerRepeater::adjustSeed(const Instance& instance, SpriteSeed& seed) {
    // Example: with 5 columns, column 2 samples the fraction 0.5 across the layer.
    return source_.applyMap(sampleFraction(instance.i, x_.count), sampleFraction(instance.j, y_.count), seed);
}

}  // namespace Common
