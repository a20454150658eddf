// Bezier paths in a scene file: the masks of a layer and the glyph outlines of a
// text layer, as plain values (layer pixels) before any project is built.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Render {

class SceneNode;

struct PathVertexSpec {
    std::array<double, 2> point{};
    std::array<double, 2> in{};   // tangent towards the previous vertex, relative to the point
    std::array<double, 2> out{};  // tangent towards the next vertex
};

using PathSpec = std::vector<PathVertexSpec>;  // at least one vertex

struct MaskKeySpec {
    double time = 0;  // layer seconds
    PathSpec vertices;
};

// A constant mask has one key at time 0; keyed masks have increasing times.
struct MaskSpec {
    bool closed = true;
    std::vector<MaskKeySpec> keys;
};

// Closed outlines per glyph; a glyph may have none (a space).
struct TextSpec {
    std::vector<std::vector<PathSpec>> glyphs;
};

// Throw SceneError naming the place of the first fault.
MaskSpec parseMask(const SceneNode& node);
TextSpec parseText(const SceneNode& node);

}  // namespace Render
