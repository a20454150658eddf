/*
 * Turns a square about a centre into a projected texture. The caller's sizes are rescaled by the
 * perspective's pixel scale, and the local quad becomes the square in those units. The same
 * square, scaled by the perspective ratio, goes to prepareTexture as the plane corners, and that
 * call builds the maps. The wipe helper builds the square at the origin, turned, for wipeFor.
 */
#include "Drawer/SquareTexture.h"

#include <optional>

namespace Drawer {

bool prepareSquareTexture(Vector center, double halfExtent, std::initializer_list<double*> lengths,
                          const Common::StaticParameters& statics, TextureParameters& texture) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return false;
    const double ratio = perspective->ratio;
    const double planeHalf = halfExtent * ratio;
    const double pixelScale = perspective->pixelScale(statics);
    // This runs before prepareTexture can refuse, so once a perspective exists the sizes are local
    // even when the call returns false.
    for (double* length : lengths) *length *= pixelScale;

    const double h = halfExtent * pixelScale;
    texture.localQuad = {Vector(-h, -h), Vector(h, -h), Vector(h, h), Vector(-h, h)};
    const Vector c = center * ratio;
    const Quad planeCorners = {c + Vector(-planeHalf, -planeHalf), c + Vector(planeHalf, -planeHalf),
                               c + Vector(planeHalf, planeHalf), c + Vector(-planeHalf, planeHalf)};
    return prepareTexture(planeCorners, statics, texture);
}

WipeFunc localSquareWipe(const Common::WipeParameters& wipe, double rotation, double reach) {
    const double e = reach;
    return wipeFor(wipe, placeWipeBox({Vector(-e, -e), Vector(e, -e), Vector(e, e), Vector(-e, e)}, rotation, Vector(),
                                      false, false));
}

}  // namespace Drawer
