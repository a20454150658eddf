#include "Atom/RepeaterScatter.h"

#include <algorithm>
#include <cmath>

#include "Atom/RepeaterParams.h"
#include "OrvaneHashRandom.h"

namespace Common {

namespace {

bool significant(double amount) { return std::fabs(amount) > 1e-6; }

// Each channel draws with its own salt: its parameter's offset in the Repeater group.
enum Salt {
    kSaltTime = RepeaterGroup::kScatterTime,
    kSaltX = RepeaterGroup::kScatterX,
    kSaltY = RepeaterGroup::kScatterY,
    kSaltScale = RepeaterGroup::kScatterScale,
    kSaltRotation = RepeaterGroup::kScatterRotation,
    kSaltOpacity = RepeaterGroup::kScatterOpacity,
    kSaltHue = RepeaterGroup::kScatterHue,
    kSaltLightness = RepeaterGroup::kScatterLightness,
    kSaltSaturation = RepeaterGroup::kScatterSaturation,
    kSaltSeed = RepeaterGroup::kScatterSeed
};

// u in [-1, 1) for copy i and one channel; the row, the sprite seed and "Seed for Scatter"
// enter through the second hash argument, so rows and sprites scatter differently. Identities
// stay far inside 64 bits (slides reach 10^11), so the sums cannot overflow.
class Draw {
public:
    Draw(std::int64_t i, std::int64_t j, int seed, int seedForScatter)
        : i_(i), rowSeed_(seed * 0.345 + double(j + seedForScatter)) {}

    double operator()(Salt salt) const { return 2.0 * (hashRandom(double(i_ + salt), rowSeed_) - 0.5); }

private:
    std::int64_t i_;
    double rowSeed_;
};

// A factor channel never turns negative; off, it is neutral.
double factor(bool enabled, double amount, const Draw& u, Salt salt) {
    return enabled ? std::max(1.0 + amount * u(salt), 0.0) : 1.0;
}

}  // namespace

void ScatterParameters::enable() {
    enableTime = significant(time);
    enableX = significant(x);
    enableY = significant(y);
    enableScale = significant(scale);
    enableRotation = significant(rotation);
    enableOpacity = significant(opacity);
    enableHue = significant(hue);
    enableLightness = significant(lightness);
    enableSaturation = significant(saturation);
    enableSeed = significant(double(seed));
}

bool ScatterParameters::anyEnabled() const {
    return enableTime || enableX || enableY || enableScale || enableRotation || enableOpacity || enableHue ||
           enableLightness || enableSaturation || enableSeed;
}

ScatterValue ScatterParameters::valueFor(std::int64_t i, std::int64_t j, int spriteSeed) const {
    const Draw u(i, j, spriteSeed, seedForScatter);
    ScatterValue v;
    if (enableTime) v.time = time * u(kSaltTime);
    if (enableX) v.x = x * u(kSaltX);
    if (enableY) v.y = y * u(kSaltY);
    if (enableRotation) v.rotation = rotation * u(kSaltRotation);
    if (enableHue) v.hue = float(hue * u(kSaltHue));
    // |u| < 1, so the truncated offset stays within the amount.
    if (enableSeed) v.seed = int(seed * u(kSaltSeed));
    const double s = factor(enableScale, scale, u, kSaltScale);
    v.graphicScale = s;
    v.scale = graphicScalingOnly ? 1.0 : s;
    v.opacity = factor(enableOpacity, opacity, u, kSaltOpacity);
    v.lightness = float(factor(enableLightness, lightness, u, kSaltLightness));
    v.saturation = float(factor(enableSaturation, saturation, u, kSaltSaturation));
    return v;
}

}  // namespace Common
