// What the texture drawers share of their boxes: the local box of a shape given by its corners or by a centre,
// and the leaf choice by draw mode.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "Drawer/CornerShapes.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

// The axis-aligned bounding box of the points, in the corner order of `TextureParameters::localQuad`. A point that
// is not finite makes the whole box not finite (min and max would drop a NaN), so nothing is drawn.
inline Quad boundingBox(const Vector* points, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return {Vector(nan, nan), Vector(nan, nan), Vector(nan, nan), Vector(nan, nan)};
        }
    }
    double minX = points[0].x, minY = points[0].y, maxX = points[0].x, maxY = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    return {Vector(minX, minY), Vector(maxX, minY), Vector(maxX, maxY), Vector(minX, maxY)};
}

// The box of the first `count` points grown by `growth` on every side.
inline Quad grownBox(const Vector* points, int count, double growth) {
    Quad box = boundingBox(points, static_cast<std::size_t>(count));
    box[0] = box[0] + Vector(-growth, -growth);
    box[1] = box[1] + Vector(growth, -growth);
    box[2] = box[2] + Vector(growth, growth);
    box[3] = box[3] + Vector(-growth, growth);
    return box;
}

// The box on the sprite plane: plane geometry is multiplied by the perspective ratio.
inline Quad scaledBy(Quad quad, double ratio) {
    for (Vector& corner : quad) corner = corner * ratio;
    return quad;
}

// The square of half side `half` about `centre`, in the corner order of `TextureParameters::localQuad`.
inline Quad squareAbout(Vector centre, double half) {
    return {centre + Vector(-half, -half), centre + Vector(half, -half), centre + Vector(half, half),
            centre + Vector(-half, half)};
}

// The texture leaf of the block's draw mode; any other mode draws nothing and polls nothing.
template <typename FillLeaf, typename StrokeLeaf, typename FillStrokeLeaf, typename P>
PF_Err drawTextureInMode(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, P* params, const TextureParameters* texture) {
    switch (params->drawMode) {
        case kFillMode:
            return drawTextureShape<FillLeaf>(in_data, suites, bpc, input, output, params, texture);
        case kStrokeMode:
            return drawTextureShape<StrokeLeaf>(in_data, suites, bpc, input, output, params, texture);
        case kFillStrokeMode:
            return drawTextureShape<FillStrokeLeaf>(in_data, suites, bpc, input, output, params, texture);
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Drawer
