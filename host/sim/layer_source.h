// A layer's source in a world from the host's pool (sim/world_pool.h), as the host makes it for a render, a layer
// parameter or a command's input.
#pragma once

#include <memory>

#include "sim/project.h"

namespace Sim {

class Host;

// A transparent world for one of the host's own steps (a source, a world the World suites hand a plug-in): null when
// the user's stop came while it was cleared, so that a frame-sized world on fresh memory does not hold the stop up.
std::shared_ptr<World> stepWorld(Host& host, int width, int height, BitDepth depth);
// An effect's output, as a host hands one out: its pixels are the effect's to write, every one of them, so a buffer
// the pool kept is given as the world before left it; fresh memory is cleared as stepWorld clears it. Null when the
// stop came while it was cleared.
std::shared_ptr<World> outputWorld(Host& host, int width, int height, BitDepth depth);
// The source at the depth and layer time, at full resolution, for a render, a layer parameter or a command's input:
// made by stepWorld and painted in bands of rows with the stop heard between them (an image layer's source is
// hundreds of megabytes to clear and paint), null once the stop came.
std::shared_ptr<World> sourceWorld(Host& host, const Layer& layer, BitDepth depth, double layerTime);
// The world at the factors (sim/world_downsample.h), in another world from the pool, made with the stop heard as
// stepWorld makes it: null once the stop came. The world itself when both are 1. std::invalid_argument for a factor
// that is not valid.
std::shared_ptr<World> reducedWorld(Host& host, std::shared_ptr<World> world, const PF_RationalScale& x,
                                    const PF_RationalScale& y);

}  // namespace Sim
