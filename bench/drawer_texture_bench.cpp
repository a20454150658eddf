// Circle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread and on all host threads,
// drawing one large ring on a sprite plane tilted by 50 degrees and seen through a pinhole camera, with and
// without the depth colour. Reported as milliseconds per frame.
#include <string>

#include "Drawer/CircleTextureDrawer.h"
#include "drawer_texture_bench_common.h"

namespace {

const bool textureBenchmarksRegistered = [] {
    for (const auto& [leaf, leafName] : DrawerBench::kArcLeaves) {
        DrawerBench::registerTextureLeaf<Drawer::CircleTextureDrawer>(std::string("BM_CircleTexture") + leafName,
                                                                      DrawerBench::circleLeafShape(leaf, 900));
    }
    return true;
}();

}  // namespace
