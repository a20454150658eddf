/*
 * Computes the combined model matrix of a layer's parents at a given time, as a 4×4 matrix for 3D
 * or a 3×3 matrix for 2D. getParentModelMatrix picks a builder by output type and hands it to
 * walkParents. walkParents follows parent links through the host's layer suite, builds each
 * parent's matrix from streams read by a LayerStreamReader and multiplies the results together.
 * Once a reader holds an error, the local helpers skip their host calls, and the walk stops and
 * yields a default-constructed matrix.
 */
#include "orvane/transform/transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "aegp_comp_suite.h"
#include "aegp_item_suite.h"
#include "aegp_light_suite.h"
#include "orvane/transform/layer_stream_reader.h"

namespace Orvane {

namespace {

// Degrees times π/180, so 90 degrees becomes about 1.5708 radians.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A host that answers with a parent cycle or an endless chain must not hang the render: the walk
// ends at the first layer it has seen before, and after this many parents whatever the host says.
constexpr std::size_t kMaxParentHops = 4096;

using Vec3 = Vector3<double>;
using Vec2 = Vector2<double>;

// Whether a look-at rotation is applied, and the point it aims at.
struct LookAt {
    bool on = false;
    Vec3 target;
};

// -anchor, scale, rotation z/y/x, orientation z/y/x, optional look-at, +position; each step
// applied after the ones before it.
Matrix4<double> calculateMatrix(const Vec3& anchor, const Vec3& position, const Vec3& scale, const Vec3& rotation,
                                const Vec3& orientation, const LookAt& lookAt) {
    const Vec3 xAxis(1, 0, 0), yAxis(0, 1, 0), zAxis(0, 0, 1);
    Matrix4<double> m = translation(-anchor);
    // Stream scale is in percent, so 100 leaves an axis unchanged and (200, 100, 100) doubles x
    // only.
    m = m * scaling(Vec3(scale.x / 100, scale.y / 100, scale.z / 100));
    m = rotate(m, rotation.z * kRadiansPerDegree, zAxis, true);
    m = rotate(m, rotation.y * kRadiansPerDegree, yAxis, true);
    m = rotate(m, rotation.x * kRadiansPerDegree, xAxis, true);
    m = rotate(m, orientation.z * kRadiansPerDegree, zAxis, true);
    m = rotate(m, orientation.y * kRadiansPerDegree, yAxis, true);
    m = rotate(m, orientation.x * kRadiansPerDegree, xAxis, true);
    if (lookAt.on) {
        // Pitch and yaw come from the direction to the target: a target along +z gives both angles
        // 0, and one along +x gives yaw atan2(1, 0) = π/2 with pitch 0.
        const Vec3 d = lookAt.target - position;
        m = rotate(m, -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)), xAxis, true);
        m = rotate(m, std::atan2(d.x, d.z), yAxis, true);
    }
    return m * translation(position);
}

Matrix3<double> calculateMatrix(const Vec2& anchor, const Vec2& position, const Vec2& scale, double angle) {
    const double sx = scale.x / 100, sy = scale.y / 100;
    const double theta = angle * kRadiansPerDegree;
    const double c = std::cos(theta), s = std::sin(theta);
    // When a point is the row (x, y, 1) times this matrix, the last row carries the anchor to
    // position: at 100% scale and 0°, anchor (10, 20) and position (50, 50) give the row (40, 30,
    // 1), and (10, 20, 1) maps to (50, 50).
    const double rows[3][3] = {
        {sx * c, sx * s, 0},
        {-sy * s, sy * c, 0},
        {position.x - sx * anchor.x * c + sy * anchor.y * s, position.y - sx * anchor.x * s - sy * anchor.y * c, 1},
    };
    return Matrix3<double>(rows);
}

Vec2 flat(const Vec3& v) { return {v.x, v.y}; }

// The target of a light's or camera's look-at, chosen by its layer flags.
LookAt lookAtOf(LayerStreamReader& reader, AEGP_LayerFlags flags) {
    // The point-of-interest flag is tested first, so a layer with both flags aims at its anchor
    // point stream.
    if (flags & AEGP_LayerFlag_LOOK_AT_POI) return {true, reader.vector(AEGP_LayerStream_ANCHORPOINT)};
    if (flags & AEGP_LayerFlag_AUTO_ORIENT_ROTATION) return {true, reader.vector(AEGP_LayerStream_POSITION)};
    return {};
}

AEGP_LightType lightTypeOf(AEGP_SuiteHandler& suites, LayerStreamReader& reader, AEGP_LayerH layer) {
    AEGP_LightType type = AEGP_LightType_NONE;
    // The type stays NONE when the reader already holds an error or the query fails, and the
    // failure goes to reader.fail.
    if (!reader.error()) reader.fail(suites.LightSuite2()->AEGP_GetLightType(layer, &type));
    return type;
}

// The model matrix of one parent; reader's error tells whether the walk may go on.
Matrix4<double> modelMatrix3D(AEGP_SuiteHandler& suites, LayerStreamReader& reader, AEGP_LayerH layer,
                              AEGP_ObjectType type) {
    const Vec3 unitScale(100, 100, 100);
    switch (type) {
        case AEGP_ObjectType_AV:
        case AEGP_ObjectType_TEXT:
        case AEGP_ObjectType_VECTOR: {
            Vec3 anchor = reader.vector(AEGP_LayerStream_ANCHORPOINT);
            Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            Vec3 scale = reader.vector(AEGP_LayerStream_SCALE, unitScale);
            Vec3 rotation;
            rotation.x = reader.scalar(AEGP_LayerStream_ROTATE_X);
            rotation.y = reader.scalar(AEGP_LayerStream_ROTATE_Y);
            rotation.z = reader.scalar(AEGP_LayerStream_ROTATE_Z);
            Vec3 orientation = reader.vector(AEGP_LayerStream_ORIENTATION);
            const bool is3D = (reader.layerFlags() & AEGP_LayerFlag_LAYER_IS_3D) != 0;
            // A 2D layer, or a failed read, is flattened: z offsets and x/y tilts are dropped and
            // z scale is held at 100%, so the matrix acts only in the plane.
            if (reader.error() || !is3D) {
                anchor.z = position.z = 0;
                scale.z = 100;
                rotation.x = rotation.y = 0;
                orientation = {};
            }
            return calculateMatrix(anchor, position, scale, rotation, orientation, {});
        }
        case AEGP_ObjectType_LIGHT: {
            const AEGP_LightType lightType = lightTypeOf(suites, reader, layer);
            LookAt lookAt;
            // Only parallel and spot lights aim; every other light type keeps the look-at off.
            if (lightType == AEGP_LightType_PARALLEL || lightType == AEGP_LightType_SPOT) {
                lookAt = lookAtOf(reader, reader.layerFlags());
            }
            const Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            Vec3 rotation;
            rotation.x = reader.scalar(AEGP_LayerStream_ROTATE_X);
            rotation.y = reader.scalar(AEGP_LayerStream_ROTATE_Y);
            rotation.z = reader.scalar(AEGP_LayerStream_ROTATE_Z);
            const Vec3 orientation = reader.vector(AEGP_LayerStream_ORIENTATION);
            // Lights read no anchor or scale here, so they use a zero anchor and 100% scale.
            return calculateMatrix({}, position, unitScale, rotation, orientation, lookAt);
        }
        case AEGP_ObjectType_CAMERA: {
            const Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            const Vec3 scale = reader.vector(AEGP_LayerStream_SCALE, unitScale);
            Vec3 rotation;
            rotation.x = reader.scalar(AEGP_LayerStream_ROTATE_X);
            rotation.y = reader.scalar(AEGP_LayerStream_ROTATE_Y);
            rotation.z = reader.scalar(AEGP_LayerStream_ROTATE_Z);
            const Vec3 orientation = reader.vector(AEGP_LayerStream_ORIENTATION);
            const LookAt lookAt = lookAtOf(reader, reader.layerFlags());
            return calculateMatrix({}, position, scale, rotation, orientation, lookAt);
        }
        default:
            // Any other object type contributes a default-constructed matrix.
            return {};
    }
}

// Half the size of the composition the layer lies in.
Vec2 compCentre(AEGP_SuiteHandler& suites, LayerStreamReader& reader, AEGP_LayerH layer) {
    AEGP_CompH comp = nullptr;
    AEGP_ItemH item = nullptr;
    A_long width = 0, height = 0;
    // Each call runs only while no error is recorded; if one fails, width and height stay 0 and
    // the result is (0, 0). A 1920×1080 comp gives (960, 540).
    if (!reader.error()) reader.fail(suites.LayerSuite13()->AEGP_GetLayerParentComp(layer, &comp));
    if (!reader.error()) reader.fail(suites.CompSuite15()->AEGP_GetItemFromComp(comp, &item));
    if (!reader.error()) reader.fail(suites.ItemSuite13()->AEGP_GetItemDimensions(item, &width, &height));
    return {width * 0.5, height * 0.5};
}

Matrix3<double> modelMatrix2D(AEGP_SuiteHandler& suites, LayerStreamReader& reader, AEGP_LayerH layer,
                              AEGP_ObjectType type) {
    const Vec3 unitScale(100, 100, 100);
    switch (type) {
        case AEGP_ObjectType_AV:
        case AEGP_ObjectType_TEXT:
        case AEGP_ObjectType_VECTOR: {
            const Vec3 anchor = reader.vector(AEGP_LayerStream_ANCHORPOINT);
            const Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            const Vec3 scale = reader.vector(AEGP_LayerStream_SCALE, unitScale);
            const double rotation = reader.scalar(AEGP_LayerStream_ROTATION);
            return calculateMatrix(flat(anchor), flat(position), flat(scale), rotation);
        }
        case AEGP_ObjectType_LIGHT: {
            // The type is unused in 2D; the call only lets a failing type query reach reader.fail.
            lightTypeOf(suites, reader, layer);
            const Vec3 anchor = reader.vector(AEGP_LayerStream_ANCHORPOINT);
            const Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            const double rotation = reader.scalar(AEGP_LayerStream_ROTATION);
            return calculateMatrix(flat(anchor), flat(position), {100, 100}, rotation);
        }
        case AEGP_ObjectType_CAMERA: {
            const Vec3 position = reader.vector(AEGP_LayerStream_POSITION);
            const Vec3 scale = reader.vector(AEGP_LayerStream_SCALE, unitScale);
            const double rotation = reader.scalar(AEGP_LayerStream_ROTATION);
            // A 2D camera pivots on its point of interest when that flag is set, otherwise on the
            // comp centre.
            const Vec2 anchor = (reader.layerFlags() & AEGP_LayerFlag_LOOK_AT_POI)
                                    ? flat(reader.vector(AEGP_LayerStream_ANCHORPOINT))
                                    : compCentre(suites, reader, layer);
            return calculateMatrix(anchor, flat(position), flat(scale), rotation);
        }
        default:
            return {};
    }
}

template <typename Matrix, typename Builder>
PF_Err walkParents(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer, A_Time time,
                   Matrix* out, Builder build) {
    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    Matrix accumulated;
    AEGP_CompH comp = nullptr;
    AEGP_ItemH item = nullptr;
    PF_Err err = layers->AEGP_GetLayerParentComp(layer, &comp);
    if (!err) err = suites.CompSuite15()->AEGP_GetItemFromComp(comp, &item);
    // Holds the layer and every parent reached: the last entry is where the next parent query
    // starts, and a parent already listed ends the walk.
    std::vector<AEGP_LayerH> seen{layer};
    // seen starts with one entry and gains one per parent, so at most 4096 parents are multiplied
    // in.
    while (!err && seen.size() <= kMaxParentHops) {
        AEGP_LayerH parent = nullptr;
        err = layers->AEGP_GetLayerParent(seen.back(), &parent);
        // No parent, a repeated layer or a host error ends the walk; what has been built so far is
        // kept unless err is set.
        if (err || !parent || std::find(seen.begin(), seen.end(), parent) != seen.end()) break;
        AEGP_ObjectType type = AEGP_ObjectType_NONE;
        err = layers->AEGP_GetLayerObjectType(parent, &type);
        if (err) break;
        LayerStreamReader reader(pluginId, in_data, suites, parent, time);
        // The nearest parent comes first, and each further ancestor is multiplied on its right.
        accumulated = accumulated * build(suites, reader, parent, type);
        // A failed stream read in this parent ends the walk and discards the whole result.
        err = reader.error();
        seen.push_back(parent);
    }
    *out = err ? Matrix() : accumulated;
    return err;
}

}  // namespace

// The Matrix4 overload walks with the 3D builder and the Matrix3 overload with the 2D one.
PF_Err getParentModelMatrix(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                            A_Time time, Matrix4<double>* out) {
    return walkParents(pluginId, in_data, suites, layer, time, out, modelMatrix3D);
}

PF_Err getParentModelMatrix(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                            A_Time time, Matrix3<double>* out) {
    return walkParents(pluginId, in_data, suites, layer, time, out, modelMatrix2D);
}

}  // namespace Orvane
