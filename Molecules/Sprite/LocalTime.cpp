/*
 * Maps a sprite's life phase to a time inside a slot's molecule range by loop type, with a
 * per-index random offset drawn from the generator seed plus the start-time seed.
 */
#include "Sprite/LocalTime.h"

#include <cmath>

#include "OrvaneHashRandom.h"

namespace Common {

namespace {

namespace LoopType {
enum : int { kOneShot = 1, kLoop = 2, kPingpong = 3, kRandomSampling = 4 };
}  // namespace LoopType

// fmod into [0, period); NaN and infinities (which fmod cannot wrap) give 0.
double wrap(double u, double period) {
    // fmod keeps the sign of u, so -0.25 with period 1 gives -0.25, and adding the period turns it
    // into 0.75.
    double w = std::fmod(u, period);
    if (w < 0.0) {
        w += period;
    }
    return std::isfinite(w) ? w : 0.0;
}

}  // namespace

double calculateLocalTime(double phase, double inPoint, double duration, long long index, int seed,
                          const MoleculeDetails& details) {
    // h is computed for every loop type but is used only by the random start and by Random
    // Sampling.
    const double h = hashRandom(index, wrappingAdd(seed, details.startTimeSeed));
    const double u = details.randomizeStartTime ? phase * details.loop + h : phase * details.loop;
    switch (details.loopType) {
        case LoopType::kOneShot:
            return inPoint + phase * duration;
        case LoopType::kLoop:
            return inPoint + wrap(u, 1.0) * duration;
        case LoopType::kPingpong: {
            const double w = wrap(u, 2.0);
            // Example: u 1.25 wraps to 1.25 in [0, 2), past 1, so the time runs back to 0.75 of
            // the duration.
            return inPoint + (w >= 1.0 ? 2.0 - w : w) * duration;
        }
        case LoopType::kRandomSampling:
            return inPoint + h * duration;
        default:
            return inPoint;
    }
}

}  // namespace Common
