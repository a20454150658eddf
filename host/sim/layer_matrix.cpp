/*
 * Builds a 4x4 row-vector transform for a layer at a composition time from its anchor point,
 * scale, rotation, orientation and position streams, and chains its parents' transforms onto it.
 * Mat4::then multiplies left by right, so with row vectors the left matrix acts first. The helpers
 * each make one elementary matrix. layerMatrix joins them in a fixed order and may add a turn that
 * aims a camera or light. worldMatrix appends each parent's layerMatrix in turn, from the child
 * outwards.
 */
#include "sim/internal/layer_matrix.h"

#include <cmath>

#include "aegp_layer_suite.h"
#include "aegp_light_suite.h"
#include "aegp_stream_suite.h"

namespace Sim {

namespace {

// Degrees times this give radians: 90 degrees gives about 1.5708.
constexpr double kRadiansPerDegree = 0.017453292519943295;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Reads the stream at the layer time that matches compSeconds. Missing components read as 0, so a
// 2D position gives z = 0 and a one-value rotation gives {r, 0, 0}. The property is dereferenced
// unchecked, so the layer must have the stream.
Vec3 valueAt(Layer& layer, A_long which, double compSeconds) {
    const std::vector<double> v = layer.property(which)->value.at(layer.layerTime(compSeconds));
    auto at = [&v](std::size_t i) { return i < v.size() ? v[i] : 0.0; };
    return {at(0), at(1), at(2)};
}

// Row-vector rotation about a principal axis (0 x, 1 y, 2 z).
Mat4 rotation(int axis, double radians) {
    Mat4 r;
    // a and b are the other two axes in cyclic order: x gives (y, z), y gives (z, x), z gives (x,
    // y).
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    const double c = std::cos(radians), s = std::sin(radians);
    // A row vector (pa, pb) maps to (pa·c − pb·s, pa·s + pb·c), so a positive angle turns a
    // towards b. For example, about z at 90°, (1, 0) goes to (0, 1).
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}

Mat4 turn(int axis, double degrees) { return rotation(axis, degrees * kRadiansPerDegree); }

Mat4 translation(const Vec3& v) {
    Mat4 t;
    // The offset sits in the bottom row, where a row vector (x, y, z, 1) picks it up.
    t.m[3][0] = v.x;
    t.m[3][1] = v.y;
    t.m[3][2] = v.z;
    return t;
}

Mat4 scaling(const Vec3& percent) {
    Mat4 s;
    // The streams hold percentages: 100 keeps the size and 50 halves it.
    s.m[0][0] = percent.x / 100.0;
    s.m[1][1] = percent.y / 100.0;
    s.m[2][2] = percent.z / 100.0;
    return s;
}

// Turns +z towards d: pitch about x, then heading about y.
Mat4 lookAlong(const Vec3& d) {
    // For d = (1, 0, 0), the pitch is 0 and the heading is atan2(1, 0) = 90°, which turns +z onto
    // +x. A zero d gives atan2(0, 0) = 0 for both angles, so no turn.
    return rotation(0, -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))).then(rotation(1, std::atan2(d.x, d.z)));
}

// Gives the chord between the two keyframe values around the time, not their tangents. Fewer than
// two keys, or a Hold segment, gives a zero vector, which lookAlong turns into no rotation.
Vec3 pathDirection(const ParamValue& position, double layerSeconds) {
    const std::vector<Keyframe>& keys = position.keyframes();
    if (keys.size() < 2) return {};
    // Times outside the keys fall into the first or last pair. For keys at 0, 1 and 2 with t =
    // 1.5, the loop stops at i = 1 and uses segment 1 to 2.
    std::size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= layerSeconds) ++i;
    if (keys[i].interpolation == Interpolation::Hold) return {};
    auto at = [](const std::vector<double>& v, std::size_t k) { return k < v.size() ? v[k] : 0.0; };
    const std::vector<double>& a = keys[i].value;
    const std::vector<double>& b = keys[i + 1].value;
    return {at(b, 0) - at(a, 0), at(b, 1) - at(a, 1), at(b, 2) - at(a, 2)};
}

bool aims(const Layer& layer) {
    // Cameras always aim. Lights aim only when parallel or spot; other light types never aim.
    if (layer.objectType == AEGP_ObjectType_CAMERA) return true;
    return layer.objectType == AEGP_ObjectType_LIGHT &&
           (layer.lightType == AEGP_LightType_PARALLEL || layer.lightType == AEGP_LightType_SPOT);
}

}  // namespace

Mat4 Mat4::then(const Mat4& b) const {
    Mat4 p;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row r of this matrix times column c of b. So translation(t).then(scaling(s)) also
            // scales the offset t.
            p.m[r][c] = m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c] + m[r][3] * b.m[3][c];
        }
    }
    return p;
}

Mat4 layerMatrix(Layer& layer, double t) {
    const bool cameraOrLight = layer.objectType == AEGP_ObjectType_CAMERA || layer.objectType == AEGP_ObjectType_LIGHT;
    const bool is3D = cameraOrLight || (layer.flags & AEGP_LayerFlag_LAYER_IS_3D);
    // Cameras and lights use no anchor and 100% scale, because their anchor stream holds the point
    // of interest read below.
    Vec3 anchor = cameraOrLight ? Vec3{} : valueAt(layer, AEGP_LayerStream_ANCHORPOINT, t);
    Vec3 scale = cameraOrLight ? Vec3{100, 100, 100} : valueAt(layer, AEGP_LayerStream_SCALE, t);
    Vec3 position = valueAt(layer, AEGP_LayerStream_POSITION, t);
    // The 2D rotation stream is the z turn; its first component is used.
    Vec3 rotation3{0, 0, valueAt(layer, AEGP_LayerStream_ROTATION, t).x};
    Vec3 orientation;
    if (is3D) {
        rotation3.x = valueAt(layer, AEGP_LayerStream_ROTATE_X, t).x;
        rotation3.y = valueAt(layer, AEGP_LayerStream_ROTATE_Y, t).x;
        orientation = valueAt(layer, AEGP_LayerStream_ORIENTATION, t);
    } else {
        // Forces a 2D layer into the plane z = 0 and leaves its z unscaled, whatever its streams
        // hold.
        anchor.z = position.z = 0;
        scale.z = 100;
    }
    // The order is: anchor to origin, scale, rotation z, y, x, then orientation z, y, x. Position
    // comes last, so every turn pivots about the anchor point.
    Mat4 m = translation({-anchor.x, -anchor.y, -anchor.z})
                 .then(scaling(scale))
                 .then(turn(2, rotation3.z))
                 .then(turn(1, rotation3.y))
                 .then(turn(0, rotation3.x))
                 .then(turn(2, orientation.z))
                 .then(turn(1, orientation.y))
                 .then(turn(0, orientation.x));
    if (aims(layer) && (layer.flags & AEGP_LayerFlag_LOOK_AT_POI)) {
        const Vec3 target = valueAt(layer, AEGP_LayerStream_ANCHORPOINT, t);
        // The aim runs from the position to the point of interest. It is applied after the layer's
        // own rotations and before the position.
        m = m.then(lookAlong({target.x - position.x, target.y - position.y, target.z - position.z}));
    } else if (aims(layer) && (layer.flags & AEGP_LayerFlag_AUTO_ORIENT_ROTATION)) {
        m = m.then(lookAlong(pathDirection(layer.property(AEGP_LayerStream_POSITION)->value, layer.layerTime(t))));
    }
    return m.then(translation(position));
}

// The loop runs at most as many hops as the composition has layers, so a parent chain that loops
// back on itself still ends.
Mat4 worldMatrix(Layer& layer, double compSeconds) {
    Mat4 m = layerMatrix(layer, compSeconds);
    std::size_t hops = layer.composition().layers().size();
    for (Layer* parent = layer.parent; parent && hops > 0; parent = parent->parent, --hops) {
        m = m.then(layerMatrix(*parent, compSeconds));
    }
    return m;
}

}  // namespace Sim
