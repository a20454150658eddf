/*
 * Implements the path geometry and mask timeline declared in masks.h. It covers segment lookup
 * with wrap-around for closed paths, scaling, building straight polygons, blending a mask between
 * keyframes, and appending masks with fresh identifiers.
 */
#include "sim/masks.h"

#include <algorithm>

#include "sim/project.h"

namespace Sim {

int BezierPath::segmentCount() const {
    const int n = static_cast<int>(vertices.size());
    // An empty path gives 0 rather than −1 when open. A one-vertex closed path has one segment,
    // from the vertex back to itself.
    if (n == 0) return 0;
    return closed ? n : n - 1;
}

std::array<A_FloatPoint, 4> BezierPath::segment(int i) const {
    const BezierVertex& a = vertices[static_cast<std::size_t>(i)];
    // The modulo sends a closed path's last segment back to vertex 0: with 4 vertices, segment 3
    // ends at vertex 0.
    const BezierVertex& b = vertices[static_cast<std::size_t>(i + 1) % vertices.size()];
    // Tangents are offsets, so the inner control points are each vertex plus its out or in
    // tangent.
    return {A_FloatPoint{a.x, a.y}, A_FloatPoint{a.x + a.outX, a.y + a.outY}, A_FloatPoint{b.x + b.inX, b.y + b.inY},
            A_FloatPoint{b.x, b.y}};
}

BezierPath BezierPath::scaled(double sx, double sy) const {
    BezierPath out = *this;
    // Tangents are offsets in the same space, so they scale with the points.
    for (BezierVertex& v : out.vertices) v = {v.x * sx, v.y * sy, v.inX * sx, v.inY * sy, v.outX * sx, v.outY * sy};
    return out;
}

BezierPath polygonPath(const std::vector<A_FloatPoint>& points, bool closed) {
    BezierPath path;
    path.closed = closed;
    for (const A_FloatPoint& p : points) path.vertices.push_back({p.x, p.y, 0.0, 0.0, 0.0, 0.0});
    return path;
}

namespace {

bool blendable(const BezierPath& a, const BezierPath& b) {
    return a.closed == b.closed && a.vertices.size() == b.vertices.size();
}

double interpolate(double a, double b, double f) { return a + (b - a) * f; }

BezierPath blend(const BezierPath& a, const BezierPath& b, double f) {
    BezierPath out = a;
    for (std::size_t i = 0; i < out.vertices.size(); ++i) {
        const BezierVertex& u = a.vertices[i];
        const BezierVertex& v = b.vertices[i];
        out.vertices[i] = {interpolate(u.x, v.x, f),       interpolate(u.y, v.y, f),
                           interpolate(u.inX, v.inX, f),   interpolate(u.inY, v.inY, f),
                           interpolate(u.outX, v.outX, f), interpolate(u.outY, v.outY, f)};
    }
    return out;
}

}  // namespace

BezierPath Mask::at(double t) const {
    if (keys.empty()) return {};
    // Written as a negation, so times at or before the first key, and NaN, all take the first
    // path.
    if (!(t > keys.front().time)) return keys.front().path;  // NaN too
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The comparison is strict: a time equal to key i moves on and blends from key i with
        // factor 0, giving exactly that key's path.
        if (t < keys[i].time) {
            const MaskKeyframe& a = keys[i - 1];
            const MaskKeyframe& b = keys[i];
            if (!blendable(a.path, b.path)) return a.path;
            // b.time − a.time is never zero here, since reaching this point means a.time <= t <
            // b.time. With keys at 0 and 2, t = 0.5 blends with f = 0.25.
            return blend(a.path, b.path, (t - a.time) / (b.time - a.time));
        }
    }
    return keys.back().path;
}

AEGP_MaskIDVal addMask(Layer& layer, BezierPath constant) {
    return addMask(layer, {MaskKeyframe{0.0, std::move(constant)}});
}

AEGP_MaskIDVal addMask(Layer& layer, std::vector<MaskKeyframe> keys) {
    // The sort is stable, so keyframes sharing a time keep the order they were given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const MaskKeyframe& a, const MaskKeyframe& b) { return a.time < b.time; });
    // Identifiers start at the layer id × 1000 + 1: layer 3 gets 3001, then 3002, 3003. Each new
    // one follows the last mask's id, but never falls below the first.
    const AEGP_MaskIDVal first = layer.id * 1000 + 1;
    const AEGP_MaskIDVal id = layer.masks.empty() ? first : std::max(first, layer.masks.back().id + 1);
    layer.masks.push_back(Mask{id, std::move(keys)});
    return id;
}

const Mask* findMask(const Layer& layer, AEGP_MaskIDVal id) {
    for (const Mask& mask : layer.masks) {
        // Returns the first mask with that identifier, by linear search.
        if (mask.id == id) return &mask;
    }
    return nullptr;
}

}  // namespace Sim
