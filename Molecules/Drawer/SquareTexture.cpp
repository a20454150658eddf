#include "Drawer/SquareTexture.h"

#include <optional>

namespace Drawer {

bool prepareSquareTexture(Vector center, double& size, const Common::StaticParameters& statics,
                          TextureParameters& texture) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return false;
    const double ratio = perspective->ratio;
    const double planeHalf = size * 0.5 * ratio;
    size *= perspective->pixelScale(statics);

    const double h = size * 0.5;
    texture.localQuad = {Vector(-h, -h), Vector(h, -h), Vector(h, h), Vector(-h, h)};
    const Vector c = center * ratio;
    const Quad planeCorners = {c + Vector(-planeHalf, -planeHalf), c + Vector(planeHalf, -planeHalf),
                               c + Vector(planeHalf, planeHalf), c + Vector(-planeHalf, planeHalf)};
    return prepareTexture(planeCorners, statics, texture);
}

}  // namespace Drawer
