// The random per-copy variation of a repeater: ten channels (time, position, scale, rotation,
// opacity, hue, lightness, saturation, seed) whose amounts come from the "Scatter" group. A copy's
// value is a pure function of the amounts and of (copy i, row j, seed), so it is memoised per
// command and every draw of the same copy scatters identically.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Atom/CacheKeyHash.h"

namespace Common {

struct ScatterKey {
    double time = 0.0;  // the draw time when a scatter amount is animated, else 0
    std::int64_t i = 0;  // unwrapped copy identity: a sliding copy keeps its scatter
    std::int64_t j = 0;
    int seed = 0;

    friend bool operator==(const ScatterKey& a, const ScatterKey& b) {
        return a.time == b.time && a.i == b.i && a.j == b.j && a.seed == b.seed;
    }
    friend std::size_t hash_value(const ScatterKey& k) { return hashFields(k.time, k.i, k.j, k.seed); }
};

// What one copy adds to (or multiplies into) its drawing. The neutral value changes nothing.
struct ScatterValue {
    double time = 0.0;          // seconds subtracted from the copy's time
    double x = 0.0;             // layer pixels
    double y = 0.0;
    double scale = 1.0;         // on the copy's geometry
    double graphicScale = 1.0;  // on sizes and stroke widths
    double rotation = 0.0;      // radians
    double opacity = 1.0;
    float hue = 0.0f;  // degrees added
    float lightness = 1.0f;
    float saturation = 1.0f;
    int seed = 0;  // added to the seed handed to the children
};

// The group's amounts, with the enable flag of each channel (|amount| > 1e-6) in front of it.
struct ScatterParameters {
    bool enableTime = false;
    double time = 0.0;  // seconds
    bool enableX = false;
    double x = 0.0;  // pixels
    bool enableY = false;
    double y = 0.0;
    bool enableScale = false;
    double scale = 0.0;  // fraction
    bool graphicScalingOnly = false;
    bool enableRotation = false;
    double rotation = 0.0;  // radians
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

    // Recomputes the enable flags from the amounts.
    void enable();
    // Whether any channel changes a copy; without one every copy's value is the neutral one.
    bool anyEnabled() const;
    // The value of copy i in row j for a sprite seed, from the current amounts and flags.
    ScatterValue valueFor(std::int64_t i, std::int64_t j, int seed) const;
};

}  // namespace Common
