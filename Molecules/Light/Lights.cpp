/*
 * Reads and shades the four light kinds. Each init opens one reader, fills the light's colour and
 * world-space geometry, and returns the reader's first error. shade then only reads those members
 * and adds colour weighted by diffuse (by ambient for the ambient light), scaled by falloff, by
 * cone and, in the overloads with a normal, by a Lambert cosine clamped to 0..1. Point and spot
 * lights share FalloffLight's override rule, while the parallel light reads its falloff only from
 * the layer and measures it as depth along its direction.
 */
#include "Light/Lights.h"

#include <cmath>

#include "orvane/matrix.h"
#include "orvane/transform/layer_stream_reader.h"

namespace Common {

namespace {

using Vec3 = Orvane::Vector3<double>;
using Color = Orvane::Color<float>;

constexpr double kRadiansPerDegree = 0.017453292519943295;

double clampUnit(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Adds term(component) to each of the four components.
template <typename Term>
void addEach(Color& accumulator, const Color& c, Term term) {
    accumulator.alpha += term(c.alpha);
    accumulator.red += term(c.red);
    accumulator.green += term(c.green);
    accumulator.blue += term(c.blue);
}

// Smooth cone edge. Without feather the edge itself divides zero by zero: it counts as
// inside (t = 0), as does a zero cone's axis.
double coneFactor(double angle, double halfCone, double feather) {
    // Example: half cone 0.5 rad, feather 0.5, angle 0.375. angle/halfCone is 0.75, t = (0.75 −
    // 0.5) / 0.5 = 0.5, and the result is 1 − 2·0.25 = 0.5. At the edge t = 1 gives 0, and within
    // (1 − feather) of the half cone t is 0 and the factor is 1.
    double t = (angle / halfCone - (1 - feather)) / (1 - (1 - feather));
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    return 1 - (3 - 2 * t) * t * t;
}

}  // namespace

void FalloffLight::readFalloff(Orvane::LayerStreamReader& streams) {
    // Otherwise falloff_ keeps the constructor's values: on, with the effect's radius and
    // distance.
    if (!overrideFalloff_ && hostGeneration() >= kFirstFalloffGeneration) falloff_.read(streams);
}

PF_Err AmbientLight::init() {
    Orvane::LayerStreamReader streams = reader();
    color_ = readColor(streams);
    return streams.error();
}

void AmbientLight::shade(const Vec3&, float ambient, float, Color& accumulator) const {
    addEach(accumulator, color_, [&](float c) { return ambient * c; });
}

void AmbientLight::shade(const Vec3& position, const Vec3&, float ambient, float diffuse, Color& accumulator) const {
    // The normal plays no part, so both overloads give the same result.
    shade(position, ambient, diffuse, accumulator);
}

PF_Err PointLight::init() {
    Orvane::LayerStreamReader streams = reader();
    color_ = readColor(streams);
    const Vec3 local = streams.vector(AEGP_LayerStream_POSITION);
    if (!streams.error()) streams.fail(toWorld(local, &position_));
    readFalloff(streams);
    return streams.error();
}

void PointLight::shade(const Vec3& position, float, float diffuse, Color& accumulator) const {
    // Falloff goes by straight distance. With radius 100 and distance 50, a point 125 away gets 1
    // − 25/50 = 0.5, and one 150 or more away adds nothing.
    const std::optional<double> f = falloff_.factor((position - position_).length());
    if (!f) return;
    addEach(accumulator, color_, [&](float c) { return diffuse * c * *f; });
}

void PointLight::shade(const Vec3& position, const Vec3& normal, float, float diffuse, Color& accumulator) const {
    const std::optional<double> f = falloff_.factor((position - position_).length());
    if (!f) return;
    // This is the cosine between the normal and the unit vector from the point towards the light;
    // surfaces facing away clamp to 0.
    const double lambert = clampUnit((position_ - position).normalize().dot(normal));
    addEach(accumulator, color_, [&](float c) { return diffuse * lambert * c * *f; });
}

PF_Err ParallelLight::init() {
    Orvane::LayerStreamReader streams = reader();
    color_ = readColor(streams);
    readAim(streams, &pointOfInterest_, &position_);
    direction_ = (pointOfInterest_ - position_).normalize();
    // No effect override applies here. On older hosts falloff_ stays off, so reach always gives 1.
    if (hostGeneration() >= kFirstFalloffGeneration) falloff_.read(streams);
    return streams.error();
}

std::optional<double> ParallelLight::reach(const Vec3& position) const {
    if (!falloff_.on) return 1.0;
    // Depth is measured along the direction from the plane through position_; points behind that
    // plane get no light.
    const double depth = (position - position_).dot(direction_);
    if (depth < 0) return std::nullopt;
    return falloff_.factor(depth);
}

void ParallelLight::shade(const Vec3& position, float, float diffuse, Color& accumulator) const {
    const std::optional<double> f = reach(position);
    if (!f) return;
    addEach(accumulator, color_, [&](float c) { return diffuse * c * *f; });
}

void ParallelLight::shade(const Vec3& position, const Vec3& normal, float, float diffuse, Color& accumulator) const {
    // Light arrives along direction_, so a surface facing it has a normal pointing the opposite
    // way.
    const double lambert = clampUnit((-normal).dot(direction_));
    const std::optional<double> f = reach(position);
    if (!f) return;
    addEach(accumulator, color_, [&](float c) { return diffuse * lambert * c * *f; });
}

PF_Err SpotLight::init() {
    Orvane::LayerStreamReader streams = reader();
    color_ = readColor(streams);
    readAim(streams, &pointOfInterest_, &position_);
    const Vec3 orientation = streams.vector(AEGP_LayerStream_ORIENTATION);
    const double rotateX = streams.scalar(AEGP_LayerStream_ROTATE_X);
    const double rotateY = streams.scalar(AEGP_LayerStream_ROTATE_Y);
    const double rotateZ = streams.scalar(AEGP_LayerStream_ROTATE_Z);

    const Vec3 xAxis(1, 0, 0), yAxis(0, 1, 0), zAxis(0, 0, 1);
    const PF_ANSICallbacks& ansi = in_data_->utils->ansi;
    const Vec3 d = pointOfInterest_ - position_;
    Orvane::Matrix4<double> m;
    // The rotations compose in this order: the layer's Z, Y and X rotations, then its orientation
    // Z, Y and X, then a pitch and a yaw toward the point of interest. The pitch is atan2 of d.y
    // against the horizontal length, and the yaw is atan2 of d.x over d.z.
    m = Orvane::rotate(m, rotateZ * kRadiansPerDegree, zAxis, false);
    m = Orvane::rotate(m, rotateY * kRadiansPerDegree, yAxis, false);
    m = Orvane::rotate(m, rotateX * kRadiansPerDegree, xAxis, false);
    m = Orvane::rotate(m, orientation.z * kRadiansPerDegree, zAxis, false);
    m = Orvane::rotate(m, orientation.y * kRadiansPerDegree, yAxis, false);
    m = Orvane::rotate(m, orientation.x * kRadiansPerDegree, xAxis, false);
    m = Orvane::rotate(m, -ansi.atan2(d.y, ansi.sqrt(d.x * d.x + d.z * d.z)), xAxis, false);
    m = Orvane::rotate(m, ansi.atan2(d.x, d.z), yAxis, false);
    // The beam axis is read from the first three entries of m[2].
    axis_ = Vec3(m[2][0], m[2][1], m[2][2]);

    // The stream value is halved and turned into radians, so 90 gives π/4. A feather of 25 becomes
    // 0.25.
    halfConeAngle_ = streams.scalar(AEGP_LayerStream_CONE_ANGLE) * 0.5 * kRadiansPerDegree;
    coneFeather_ = streams.scalar(AEGP_LayerStream_CONE_FEATHER) * 0.01;
    readFalloff(streams);
    return streams.error();
}

std::optional<SpotLight::Beam> SpotLight::beam(const Vec3& position) const {
    const std::optional<double> f = falloff_.factor((position - position_).length());
    if (!f) return std::nullopt;
    const Vec3 direction = (position - position_).normalize();
    const double angle = in_data_->utils->ansi.acos(direction.dot(axis_));
    if (angle > halfConeAngle_) return std::nullopt;
    return Beam{*f, coneFactor(angle, halfConeAngle_, coneFeather_), direction};
}

void SpotLight::shade(const Vec3& position, float, float diffuse, Color& accumulator) const {
    const std::optional<Beam> lit = beam(position);
    if (!lit) return;
    addEach(accumulator, color_, [&](float c) { return diffuse * c * lit->falloff * lit->cone; });
}

void SpotLight::shade(const Vec3& position, const Vec3& normal, float, float diffuse, Color& accumulator) const {
    const std::optional<Beam> lit = beam(position);
    if (!lit) return;
    // lit->direction runs from the light to the point, hence the negated normal.
    const double lambert = clampUnit(lit->direction.dot(-normal));
    addEach(accumulator, color_, [&](float c) { return diffuse * c * lit->falloff * lit->cone * lambert; });
}

}  // namespace Common
