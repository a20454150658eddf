#include "Sprite/SpriteRepeaterScatter.h"

#include <algorithm>
#include <cmath>

#include "OrvaneHashRandom.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

namespace {

bool significant(double amount) { return std::fabs(amount) > 1e-6; }

// Deviation in [-amount, amount) for one channel; each channel draws with its own salt, its
// parameter's offset in the group (or in the block whose scatter starts at firstSalt). The
// index is 64 bits wide: an emitting generator's birth count may pass 2^31.
class Draw {
public:
    Draw(long long index, double y, int firstSalt)
        : i_(index), y_(y), saltShift_(firstSalt - SpriteRepeaterGroup::kScatterStretch) {}

    double operator()(int offset, double amount) const {
        return (hashRandom(double(i_ + (offset + saltShift_)), y_) - 0.5) * 2.0 * amount;
    }

private:
    long long i_;
    double y_;
    int saltShift_;
};

SpriteScatterValue valueOf(const SpriteScatterSettings& s, const Draw& d, bool withOrientations) {
    using namespace SpriteRepeaterGroup;
    // A factor never turns negative; lightness and saturation vanish rather than reach 0 from below.
    const auto positiveFactor = [](double f) { return f > 0.0 ? float(f) : 0.0f; };
    SpriteScatterValue v;
    if (s.enableStretch) v.stretch = std::max(1.0 + d(kScatterStretch, s.stretch), kLeastScatterStretch);
    if (s.enableX) v.x = d(kScatterX, s.x);
    if (s.enableY) v.y = d(kScatterY, s.y);
    if (s.enableZ) v.z = d(kScatterZ, s.z);
    if (s.enableScale) {
        const double f = std::max(1.0 + d(kScatterScale, s.scale), 0.0);
        v.graphicScale = f;
        v.scale = s.graphicScalingOnly ? 1.0 : f;
    }
    if (s.enableRotation) v.rotation = d(kScatterRotation, s.rotation);
    if (withOrientations) {
        if (s.enableOrientationX) v.orientationX = d(kScatterOrientationX, s.orientationX);
        if (s.enableOrientationY) v.orientationY = d(kScatterOrientationY, s.orientationY);
        if (s.enableOrientationZ) v.orientationZ = d(kScatterOrientationZ, s.orientationZ);
    }
    if (s.enableOpacity) v.opacity = std::max(1.0 + d(kScatterOpacity, s.opacity), 0.0);
    if (s.enableHue) v.hls.red = float(d(kScatterHue, s.hue));
    if (s.enableLightness) v.hls.green = positiveFactor(1.0 + d(kScatterLightness, s.lightness));
    if (s.enableSaturation) v.hls.blue = positiveFactor(1.0 + d(kScatterSaturation, s.saturation));
    // |d| < |amount|, so the truncated offset stays within the amount.
    if (s.enableSeed) v.seed = int(d(kScatterSeed, double(s.seed)));
    return v;
}

}  // namespace

void SpriteScatterSettings::enable() {
    enableStretch = significant(stretch);
    enableX = significant(x);
    enableY = significant(y);
    enableZ = significant(z);
    enableScale = significant(scale);
    enableRotation = significant(rotation);
    enableOrientationX = significant(orientationX);
    enableOrientationY = significant(orientationY);
    enableOrientationZ = significant(orientationZ);
    enableOpacity = significant(opacity);
    enableHue = significant(hue);
    enableLightness = significant(lightness);
    enableSaturation = significant(saturation);
    enableSeed = significant(double(seed));
}

void mergeScatterValue(SpriteSeed& seed, const SpriteScatterValue& value) {
    seed.timeStretch *= value.stretch;
    seed.scale.x *= value.scale;
    seed.scale.y *= value.scale;
    seed.graphicScale *= value.graphicScale;
    seed.rotation += value.rotation;
    seed.opacity *= value.opacity;
    seed.hls.red += value.hls.red;
    seed.hls.green *= value.hls.green;
    seed.hls.blue *= value.hls.blue;
    seed.seed = wrappingAdd(seed.seed, value.seed);
}

SpriteScatterValue SpriteScatterSettings::valueFor(const SpriteScatterKey& key, bool withOrientations) const {
    const Draw d(key.i, key.k * 0.345 + double(wrappingAdd(key.j, seedForScatter)), firstSalt);
    return valueOf(*this, d, withOrientations);
}

SpriteScatterValue SpriteScatterSettings::valueAt(long long index, double y, bool withOrientations) const {
    return valueOf(*this, Draw(index, y, firstSalt), withOrientations);
}

int SpriteScatterCache::get(const SpriteScatterKey& key) {
    if (hasCurrent_ && key == currentKey_) {
        return 0;
    }
    const auto archived = older_.find(key);
    if (archived != older_.end()) {
        *current_ = archived->second;
        currentKey_ = key;
        return 0;
    }
    if (hasCurrent_) {
        // A new time means the amounts moved on: nothing archived will be asked for again soon.
        if (key.time != currentKey_.time || older_.size() >= kCapacity) {
            older_.clear();
        }
        if (key.time == currentKey_.time) {
            older_.insert_or_assign(currentKey_, *current_);
        }
    }
    // A loader that fails may have written part of a value: the slot then holds no key's value.
    const int err = loader(key, current_);
    hasCurrent_ = err == 0;
    if (!err) currentKey_ = key;
    return err;
}

}  // namespace Common
