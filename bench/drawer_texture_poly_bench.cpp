// Rectangle, quadrangle and triangle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread
// and on all host threads, drawing one large shape on a sprite plane tilted by 50 degrees and seen through a
// pinhole camera, with and without the depth colour. Reported as milliseconds per frame.
#include <string>

#include "Drawer/QuadrangleTextureDrawer.h"
#include "Drawer/RectangleTextureDrawer.h"
#include "Drawer/TriangleTextureDrawer.h"
#include "drawer_texture_bench_common.h"

namespace {

using Drawer::Vector;

// Shapes on the plane, centred on the sprite.
Drawer::RectangleDrawerParameters rectangleShape(int mode) {
    Drawer::RectangleDrawerParameters p;
    p.size = Vector(1000, 600);
    p.angle = 0.3;
    return DrawerBench::styledShape(p, mode);
}

Drawer::QuadrangleDrawerParameters quadrangleShape(int mode) {
    Drawer::QuadrangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(450, -300), Vector(520, 380), Vector(-420, 300)};
    return DrawerBench::styledShape(p, mode);
}

Drawer::TriangleDrawerParameters triangleShape(int mode) {
    Drawer::TriangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(520, -200), Vector(-100, 420)};
    return DrawerBench::styledShape(p, mode);
}

const bool texturePolyBenchmarksRegistered = [] {
    DrawerBench::registerTextureShape<Drawer::RectangleTextureDrawer>("Rectangle", rectangleShape);
    DrawerBench::registerTextureShape<Drawer::QuadrangleTextureDrawer>("Quadrangle", quadrangleShape);
    DrawerBench::registerTextureShape<Drawer::TriangleTextureDrawer>("Triangle", triangleShape);
    return true;
}();

}  // namespace
