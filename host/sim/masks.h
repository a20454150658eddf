// Bezier paths of the project: the masks of a layer (constant or keyframed) and the
// glyph outlines of a text layer. A path is a list of vertices with tangents given
// as offsets from their vertex; segment i runs from vertex i to vertex i + 1, and a
// closed path's last segment back to vertex 0.
#pragma once

#include <array>
#include <vector>

#include "host_api.h"

namespace Sim {

struct BezierVertex {
    double x = 0.0, y = 0.0;
    double inX = 0.0, inY = 0.0;    // tangent towards the previous vertex
    double outX = 0.0, outY = 0.0;  // tangent towards the next vertex
};

struct BezierPath {
    std::vector<BezierVertex> vertices;
    bool closed = true;

    // Open: vertices - 1 (0 without vertices); closed: vertices.
    int segmentCount() const;
    // The four control points of segment i (0 <= i < segmentCount()).
    std::array<A_FloatPoint, 4> segment(int i) const;
    // Every coordinate and tangent multiplied by (sx, sy).
    BezierPath scaled(double sx, double sy) const;
};

// A polygon of straight segments (zero tangents) through the points.
BezierPath polygonPath(const std::vector<A_FloatPoint>& points, bool closed = true);

struct MaskKeyframe {
    double time;  // layer seconds
    BezierPath path;
};

// A mask: its outline constant (one keyframe) or keyframed. Between two keyframes
// with the same vertex count and closedness every number is blended linearly;
// otherwise the earlier one holds. Before the first and after the last keyframe
// their paths hold.
struct Mask {
    AEGP_MaskIDVal id = 0;  // unique on its layer, never 0
    std::vector<MaskKeyframe> keys;

    bool varies() const { return keys.size() > 1; }
    BezierPath at(double layerSeconds) const;
};

class Layer;

// Appends a mask to the layer with the next free identifier (the layer's id x 1000
// + 1, + 2, ...); that identifier. Keyframes are sorted by time.
AEGP_MaskIDVal addMask(Layer& layer, BezierPath constant);
AEGP_MaskIDVal addMask(Layer& layer, std::vector<MaskKeyframe> keys);
// Null when no mask of the layer has the identifier.
const Mask* findMask(const Layer& layer, AEGP_MaskIDVal id);

class World;
// Clears every pixel whose centre lies outside all closed masks of the layer at a layer time
// (nonzero winding, masks added together), as the host cuts a layer by its masks. A layer
// without closed masks keeps every pixel. The world may be the layer at a reduced size.
void clipToMasks(World& world, const Layer& layer, double layerSeconds);

}  // namespace Sim
