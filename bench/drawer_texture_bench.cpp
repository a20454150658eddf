// Circle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread and on all host threads,
// drawing one large ring on a sprite plane tilted by 50 degrees and seen through a pinhole camera, with and
// without the depth colour. Reported as milliseconds per frame.
#include <string>
#include <utility>

#include "Drawer/CircleTextureDrawer.h"
#include "drawer_texture_bench_common.h"

namespace {

enum class Leaf { Fill, Stroke, FillStroke, WipingFill, WipingStroke, WipingFillStroke };

Drawer::CircleDrawerParameters leafShape(Leaf leaf) {
    Drawer::CircleDrawerParameters p;
    p.size = 900;
    p.holeRatio = 0.3;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    p.drawMode = leaf == Leaf::Stroke || leaf == Leaf::WipingStroke           ? 2
                 : leaf == Leaf::FillStroke || leaf == Leaf::WipingFillStroke ? 3
                                                                              : 1;
    if (leaf == Leaf::WipingFill || leaf == Leaf::WipingStroke || leaf == Leaf::WipingFillStroke) {
        p.completion = 0.7;
        p.sweepStart = 0.4;
    }
    return p;
}

const bool registered = [] {
    const std::pair<Leaf, const char*> leaves[] = {
        {Leaf::Fill, "Fill"},
        {Leaf::Stroke, "Stroke"},
        {Leaf::FillStroke, "FillStroke"},
        {Leaf::WipingFill, "WipingFill"},
        {Leaf::WipingStroke, "WipingStroke"},
        {Leaf::WipingFillStroke, "WipingFillStroke"},
    };
    for (const auto& [leaf, leafName] : leaves) {
        DrawerBench::registerTextureLeaf<Drawer::CircleTextureDrawer>(std::string("BM_CircleTexture") + leafName,
                                                                      leafShape(leaf));
    }
    return true;
}();

}  // namespace
