/*
 * Parses masks and text glyphs from scene nodes into plain path values, failing with a SceneError
 * at the first fault. A vertex is a point with optional in and out tangents, a path is a non-empty
 * list of vertices, and a mask is either one constant path or a list of timed paths.
 */
#include "scene_paths.h"

#include "scene.h"
#include "scene_node.h"

namespace Render {
namespace {

std::array<double, 2> parsePair(const SceneNode& node) {
    const auto parts = node.elements();
    if (parts.size() != 2) node.fail("expected [x, y]");
    return {parts[0].number(), parts[1].number()};
}

// An absent "in" or "out" keeps its zero default.
PathVertexSpec parseVertex(const SceneNode& node) {
    node.allowOnly({"p", "in", "out"});
    PathVertexSpec vertex;
    vertex.point = parsePair(node.member("p"));
    if (auto in = node.optionalMember("in")) vertex.in = parsePair(*in);
    if (auto out = node.optionalMember("out")) vertex.out = parsePair(*out);
    return vertex;
}

PathSpec parsePath(const SceneNode& node) {
    PathSpec path;
    for (const auto& vertex : node.elements()) path.push_back(parseVertex(vertex));
    if (path.empty()) node.fail("expected at least one vertex");
    return path;
}

MaskKeySpec parseMaskKey(const SceneNode& node) {
    node.allowOnly({"t", "vertices"});
    return {node.member("t").number(-kMaxSeconds, kMaxSeconds), parsePath(node.member("vertices"))};
}

}  // namespace

MaskSpec parseMask(const SceneNode& node) {
    node.allowOnly({"closed", "vertices", "keys"});
    MaskSpec mask;
    if (auto closed = node.optionalMember("closed")) mask.closed = closed->boolean();
    auto vertices = node.optionalMember("vertices");
    auto keys = node.optionalMember("keys");
    // Both present or both absent fails, so a mask has exactly one source of shape.
    if (vertices.has_value() == keys.has_value()) node.fail("expected exactly one of \"vertices\" and \"keys\"");
    if (vertices) {
        // A constant mask becomes a single key at time 0, so later code treats constant and keyed
        // masks alike.
        mask.keys.push_back({0.0, parsePath(*vertices)});
        return mask;
    }
    for (const auto& key : keys->elements()) {
        mask.keys.push_back(parseMaskKey(key));
        // end()[-2] is the key pushed just before this one; equal times fail too, and the fault
        // points at the new key's "t".
        if (mask.keys.size() > 1 && !(mask.keys.back().time > mask.keys.end()[-2].time))
            key.member("t").fail("keyframe times must increase");
    }
    if (mask.keys.empty()) keys->fail("expected at least one keyframe");
    return mask;
}

TextSpec parseText(const SceneNode& node) {
    node.allowOnly({"glyphs"});
    TextSpec text;
    // A glyph may hold an empty "paths" list, but each path in it needs at least one vertex.
    for (const auto& glyphNode : node.member("glyphs").elements()) {
        glyphNode.allowOnly({"paths"});
        std::vector<PathSpec> glyph;
        for (const auto& path : glyphNode.member("paths").elements()) glyph.push_back(parsePath(path));
        text.glyphs.push_back(std::move(glyph));
    }
    return text;
}

}  // namespace Render
