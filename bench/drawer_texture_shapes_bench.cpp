// Polygon, cross, polyline, line circle and line polygon texture drawers at 1920 x 1080: every leaf at the three
// depths, on one thread and on all host threads, drawing one large shape on a sprite plane tilted by 50 degrees and
// seen through a pinhole camera, with and without the depth colour. Reported as milliseconds per frame.
#include <string>

#include "Drawer/CrossTextureDrawer.h"
#include "Drawer/LineCircleTextureDrawer.h"
#include "Drawer/LinePolygonTextureDrawer.h"
#include "Drawer/LineTextureDrawer.h"
#include "Drawer/PolygonTextureDrawer.h"
#include "drawer_texture_bench_common.h"

namespace {

using Drawer::Vector;

// Shapes on the plane, centred on the sprite.
Drawer::PolygonDrawerParameters star(int mode, double completion) {
    Drawer::PolygonDrawerParameters p;
    p.size = 900;
    p.vertexCount = 7;
    p.starDepth = 0.4;
    p.holeRatio = 0.3;
    p.completion = completion;
    p.sweepStart = 0.3;
    return DrawerBench::styledShape(p, mode);
}
Drawer::PolygonDrawerParameters wholeStar(int mode) { return star(mode, 1.0); }
Drawer::PolygonDrawerParameters starSector(int mode) { return star(mode, 0.7); }

Drawer::CrossDrawerParameters cross(int mode) {
    Drawer::CrossDrawerParameters p;
    p.length = 900;
    p.thickness = 160;
    p.angle = 0.3;
    p.capStyle = 2;
    return DrawerBench::styledShape(p, mode);
}

Drawer::LineDrawerParameters polyline(int mode) {
    Drawer::LineDrawerParameters p;
    p.points = {Vector(-500, -300), Vector(400, -250), Vector(-300, 100), Vector(450, 350), Vector(-450, 380)};
    p.pointCount = 5;
    p.width = 60;
    return DrawerBench::styledShape(p, mode);
}

Drawer::LineDrawerParameters ring(int mode) {
    Drawer::LineDrawerParameters p;
    p.radius = 420;
    p.width = 60;
    p.length = 0.8;
    p.alignment = 0.3;
    p.sides = 7;
    return DrawerBench::styledShape(p, mode);
}

const bool textureShapesBenchmarksRegistered = [] {
    DrawerBench::registerTextureShape<Drawer::PolygonTextureDrawer>("Polygon", wholeStar);
    DrawerBench::registerTextureShape<Drawer::PolygonTextureDrawer>("PolygonWiping", starSector);
    DrawerBench::registerTextureShape<Drawer::CrossTextureDrawer>("Cross", cross);
    DrawerBench::registerTextureShape<Drawer::LineTextureDrawer>("Line", polyline);
    DrawerBench::registerTextureShape<Drawer::LineCircleTextureDrawer>("LineCircle", ring);
    DrawerBench::registerTextureShape<Drawer::LinePolygonTextureDrawer>("LinePolygon", ring);
    return true;
}();

}  // namespace
