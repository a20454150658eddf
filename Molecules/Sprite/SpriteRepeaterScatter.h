// The random per-instance variation of a Molecule Repeater: 13 channels (stretch, position,
// scale, rotation, orientations, opacity, hue, lightness, saturation, seed) whose amounts come
// from its "Scatter" topic. An instance's value is a pure function of the amounts and of its
// indices, so it is memoised and every frame scatters an instance the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <boost/unordered_map.hpp>

#include "Atom/CacheKeyHash.h"
#include "Common/SpriteSeed.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "orvane/color.h"

namespace Common {

struct SpriteScatterKey {
    double time = 0.0;  // the frame time when a scatter amount is animated, else 0
    std::int64_t i = 0;  // index along the layout's first, second and third axis (a
                         // generator's birth count may pass 2^31)
    int j = 0;
    int k = 0;

    friend bool operator==(const SpriteScatterKey& a, const SpriteScatterKey& b) {
        return a.time == b.time && a.i == b.i && a.j == b.j && a.k == b.k;
    }
    friend std::size_t hash_value(const SpriteScatterKey& key) { return hashFields(key.time, key.i, key.j, key.k); }
};

// The least stretch a scattered instance takes.
inline constexpr double kLeastScatterStretch = 0.01;

// What one instance multiplies into or adds to its seed and place. The default changes nothing.
struct SpriteScatterValue {
    double stretch = 1.0;  // on the molecule durations
    double x = 0.0;        // offsets along the axis frame, pixels
    double y = 0.0;
    double z = 0.0;
    double scale = 1.0;
    double graphicScale = 1.0;
    double rotation = 0.0;  // radians
    double orientationX = 0.0;  // radians; only without a child
    double orientationY = 0.0;
    double orientationZ = 0.0;
    double opacity = 1.0;
    Orvane::Color<float> hls{0.0f, 0.0f, 1.0f, 1.0f};  // red: hue offset (degrees), green/blue: factors
    int seed = 0;
};

// The amounts of the "Scatter" topic, each with its enable flag (|amount| > 1e-6) in front.
struct SpriteScatterSettings {
    bool enableStretch = false;
    double stretch = 0.0;  // fraction
    bool enableX = false;
    double x = 0.0;  // pixels
    bool enableY = false;
    double y = 0.0;
    bool enableZ = false;
    double z = 0.0;
    bool enableScale = false;
    double scale = 0.0;  // fraction
    bool graphicScalingOnly = false;
    bool enableRotation = false;
    double rotation = 0.0;  // radians
    bool enableOrientationX = false;
    double orientationX = 0.0;
    bool enableOrientationY = false;
    double orientationY = 0.0;
    bool enableOrientationZ = false;
    double orientationZ = 0.0;
    bool enableOpacity = false;
    double opacity = 0.0;  // fraction
    bool enableHue = false;
    double hue = 0.0;  // degrees
    bool enableLightness = false;
    double lightness = 0.0;  // fraction
    bool enableSaturation = false;
    double saturation = 0.0;  // fraction
    bool enableSeed = false;
    int seed = 0;
    int seedForScatter = 0;  // shifts every pattern at once
    int firstSalt = SpriteRepeaterGroup::kScatterStretch;  // salt of the stretch channel; the others follow

    // Recomputes the enable flags from the amounts.
    void enable();
    // Whether any channel is enabled: without one every value is the default.
    bool scatters() const {
        return enableStretch || enableX || enableY || enableZ || enableScale || enableRotation || enableOrientationX ||
               enableOrientationY || enableOrientationZ || enableOpacity || enableHue || enableLightness ||
               enableSaturation || enableSeed;
    }
    // The value of the instance at the key's indices; the orientations only when asked for.
    SpriteScatterValue valueFor(const SpriteScatterKey& key, bool withOrientations) const;
    // The value of a 64-bit index with the seed term y already formed (channel c draws at
    // index + its salt and y).
    SpriteScatterValue valueAt(long long index, double y, bool withOrientations) const;
};

// Folds a value into a seed: factors multiply, rotation and hue shift add, the seed offset
// adds; the offsets and orientations are the caller's to place with.
void mergeScatterValue(SpriteSeed& seed, const SpriteScatterValue& value);

// Memo of scatter values. The current value lives in the owner's slot; older ones are kept
// under their keys. The archive is bounded: it is emptied when it reaches kCapacity entries and
// when a key of another time arrives (only animated amounts put times into keys), so memory
// stays flat over long animations and huge counts. Values never go stale: the loader is a pure
// function of the amounts and of the key's indices, so an owner keys by the time it read the
// amounts at (no other time, such as a source layer's, however close).
class SpriteScatterCache {
public:
    static constexpr std::size_t kCapacity = 1u << 16;
    using Loader = std::function<int(SpriteScatterKey, SpriteScatterValue*)>;

    explicit SpriteScatterCache(SpriteScatterValue* slot) : current_(slot) {}
    SpriteScatterCache(const SpriteScatterCache&) = delete;
    SpriteScatterCache& operator=(const SpriteScatterCache&) = delete;

    // Leaves the value of key in the owner's slot, loading it when it is not at hand; the
    // loader's error (no key is current then). A value taken from the archive
    // does not file the value it replaces. Throws std::bad_function_call without a loader.
    int get(const SpriteScatterKey& key);
    std::size_t archived() const { return older_.size(); }

    Loader loader;

private:
    bool hasCurrent_ = false;
    SpriteScatterKey currentKey_;
    SpriteScatterValue* current_;
    boost::unordered_map<SpriteScatterKey, SpriteScatterValue> older_;
};

}  // namespace Common
