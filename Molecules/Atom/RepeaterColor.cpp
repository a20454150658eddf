/*
 * Computes each copy's colour-transition sample time and lays the copy's own colour over the
 * sampled transition colour. The sample time is inPoint plus a fraction of duration: a hash of the
 * index for Random, the index's place within its period for Per, i over n for Normal, and zero for
 * any other mode.
 */
#include "Atom/RepeaterColor.h"

#include "OrvaneHashRandom.h"

namespace Common {

namespace {

enum ColorMode { kColorNormal = 1, kColorPer = 2, kColorRandom = 3 };

double fraction(const ColorTransition& c, int i, int n) {
    switch (c.mode) {
        case kColorRandom:
            return hashRandom(i, c.seed);
        case kColorPer: {
            // A period below 1 would divide by zero: it acts as 1.
            const int per = c.per < 1 ? 1 : c.per;
            int r = i % per;
            // C++ % keeps the sign of i, so a negative index is moved into 0..per-1; for example,
            // -1 with per 3 gives 2.
            if (r < 0) r += per;
            return double(r) / per;
        }
        case kColorNormal:
            // Example: copy 3 of 4 samples at 0.75 of the duration.
            return double(i) / n;
        default:
            return 0.0;
    }
}

}  // namespace

double ColorTransition::sampleTime(int i, int n) const { return inPoint + fraction(*this, i, n) * duration; }

Orvane::Color<float> ColorTransition::mix(const Orvane::Color<float>& own) const {
    return layOver(own, color, opacity);
}

Orvane::Color<float> layOver(const Orvane::Color<float>& own, const Orvane::Color<float>& color, float opacity) {
    const float x = opacity;
    const float a = own.alpha;
    if (x == 0.0f) {
        return own;
    }
    if (a == 0.0f) {
        return {x, color.red, color.green, color.blue};
    }
    // Example: own alpha 0.25 at opacity 0.8 gives under 0.6 and alpha 0.85, so own keeps
    // 0.25/0.85 of each channel.
    const float under = x * (1.0f - a);
    const float alpha = a + under;
    return {alpha, (own.red * a + color.red * under) / alpha, (own.green * a + color.green * under) / alpha,
            (own.blue * a + color.blue * under) / alpha};
}

}  // namespace Common
