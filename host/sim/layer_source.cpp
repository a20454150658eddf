/*
 * Hands out worlds from the host's pool for the host's own steps, for effect outputs, for a
 * layer's painted source and for a downsampled copy. Each returns null once the user's stop
 * interrupts clearing, painting or downsampling. stepWorld and outputWorld differ only in the pool
 * call they use. sourceWorld and reducedWorld build on stepWorld, and drop the world when the
 * paint or downsample that follows reports false.
 */
#include "sim/layer_source.h"

#include <stdexcept>

#include "sim/host.h"
#include "sim/world_downsample.h"

namespace Sim {

std::shared_ptr<World> stepWorld(Host& host, int width, int height, BitDepth depth) {
    return host.worlds().makeUnlessStopped(width, height, depth, &host.threads(), host.userStop());
}

std::shared_ptr<World> outputWorld(Host& host, int width, int height, BitDepth depth) {
    return host.worlds().makeToOverwrite(width, height, depth, &host.threads(), host.userStop());
}

std::shared_ptr<World> sourceWorld(Host& host, const Layer& layer, BitDepth depth, double layerTime) {
    std::shared_ptr<World> world = stepWorld(host, layer.width(), layer.height(), depth);
    if (world && !layer.paintSource(*world, layerTime, host.userStop())) world.reset();
    return world;
}

std::shared_ptr<World> reducedWorld(Host& host, std::shared_ptr<World> world, const PF_RationalScale& x,
                                    const PF_RationalScale& y) {
    // A factor is whole when its numerator is positive and equals its denominator, such as 1/1 or
    // 2/2. When both factors are whole, the same world is returned with no copy.
    const auto whole = [](const PF_RationalScale& f) { return f.num > 0 && static_cast<A_u_long>(f.num) == f.den; };
    if (whole(x) && whole(y)) return world;
    if (!validDownsample(x) || !validDownsample(y)) throw std::invalid_argument("downsample factors lie in (0, 1]");
    std::shared_ptr<World> out =
        stepWorld(host, downsampledExtent(world->width(), x), downsampledExtent(world->height(), y), world->depth());
    if (out && !downsampleInto(*world, *out, x, y, host.userStop())) out.reset();
    return out;
}

}  // namespace Sim
