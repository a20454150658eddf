// The time at which a sprite draws its molecule, from its progress through its life.
#pragma once

#include "Sprite/MoleculeDetails.h"

namespace Common {

// phase: 0 at birth, 1 at the end of life; inPoint and duration: the slot's molecule time
// range in seconds; index: the sprite's index (64 bits: generators count births past 2^31); seed: the
// generator's seed.
//   One Shot: inPoint + phase x duration (not clamped).
//   Loop / Pingpong: phase x loop (+ a random start) wrapped into [0, 1) / bounced in [0, 1].
//   Random Sampling: a fixed random point of the range per index and seed.
//   Any other loop type: inPoint.
// A wrapped phase that is not finite counts as 0.
double calculateLocalTime(double phase, double inPoint, double duration, long long index, int seed,
                          const MoleculeDetails& details);

}  // namespace Common
