// Rectangle, quadrangle and triangle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread
// and on all host threads, drawing one large shape on a sprite plane tilted by 50 degrees and seen through a
// pinhole camera, with and without the depth colour. Reported as milliseconds per frame.
#include <string>
#include <utility>

#include "Drawer/QuadrangleTextureDrawer.h"
#include "Drawer/RectangleTextureDrawer.h"
#include "Drawer/TriangleTextureDrawer.h"
#include "drawer_texture_bench_common.h"

namespace {

using Drawer::Vector;

template <typename P>
P styled(P p, int mode) {
    p.drawMode = mode;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    return p;
}

// Shapes on the plane, centred on the sprite.
Drawer::RectangleDrawerParameters rectangleShape(int mode) {
    Drawer::RectangleDrawerParameters p;
    p.size = Vector(1000, 600);
    p.angle = 0.3;
    return styled(p, mode);
}

Drawer::QuadrangleDrawerParameters quadrangleShape(int mode) {
    Drawer::QuadrangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(450, -300), Vector(520, 380), Vector(-420, 300)};
    return styled(p, mode);
}

Drawer::TriangleDrawerParameters triangleShape(int mode) {
    Drawer::TriangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(520, -200), Vector(-100, 420)};
    return styled(p, mode);
}

template <typename ShapeDrawer, typename P>
void registerShape(const std::string& shape, P (*make)(int)) {
    const std::pair<int, const char*> modes[] = {{1, "Fill"}, {2, "Stroke"}, {3, "FillStroke"}};
    for (const auto& [mode, modeName] : modes) {
        DrawerBench::registerTextureLeaf<ShapeDrawer>("BM_" + shape + modeName + "Texture", make(mode));
    }
}

const bool registered = [] {
    registerShape<Drawer::RectangleTextureDrawer>("Rectangle", rectangleShape);
    registerShape<Drawer::QuadrangleTextureDrawer>("Quadrangle", quadrangleShape);
    registerShape<Drawer::TriangleTextureDrawer>("Triangle", triangleShape);
    return true;
}();

}  // namespace
