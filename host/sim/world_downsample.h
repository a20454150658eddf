// Worlds at a reduced resolution, as the host renders a layer at a fraction of its size: each
// axis scaled by its factor num/den (0 < factor <= 1), at least one pixel unless the source has
// none. Each pixel takes the source pixel under its centre.
#pragma once

#include "sim/world.h"

namespace Sim {

// Whether a factor is one a host renders at: 0 < num <= den.
bool validDownsample(const PF_RationalScale& factor);
// The size of an axis of extent pixels at a factor: ceil(extent x num / den).
int downsampledExtent(int extent, const PF_RationalScale& factor);
// The world at the two factors (the same world when both are 1). std::invalid_argument for a
// factor that is not valid.
World downsampled(const World& world, const PF_RationalScale& x, const PF_RationalScale& y);
// The same into `out`, a world of the downsampled size and the world's depth (else std::invalid_argument).
void downsampleInto(const World& world, World& out, const PF_RationalScale& x, const PF_RationalScale& y);
// The same in pieces of a few megabytes, each after the first started only while `stopped` says no: false when the
// stop came first, `out` then partly written.
bool downsampleInto(const World& world, World& out, const PF_RationalScale& x, const PF_RationalScale& y,
                    const World::StopCheck& stopped);

}  // namespace Sim
