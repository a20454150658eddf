/*
 * Projects points through the camera's view and projection matrices into layer pixels, and turns
 * camera-space depth into fade and colour-ramp factors. readDepthView fills a DepthView for one
 * sample with lights when shading is on, the camera at the layer time, and the fade and Z-colour
 * values. Projector, fade and depthFactor then read those fields.
 */
#include <algorithm>
#include <cmath>

#include "App/App.h"
#include "App/DepthView.h"
#include "Camera/Camera.h"
#include "Common/MoleculesParams.h"
#include "aegp_layer_suite.h"

namespace Common {

namespace {

using namespace Molecules;

constexpr double kCameraNear = 10.0;
constexpr double kCameraFar = 1000000.0;
constexpr double kMinFadeDistance = 1e-6;
constexpr double kEqualDistancesRange = 0.01;

double clampUnit(double v) { return std::min(std::max(v, 0.0), 1.0); }

// v, or the floor when v is below it or not a number.
double atLeast(double v, double floor) { return v >= floor ? v : floor; }

}  // namespace

Orvane::Color<float> opaqueColor(const Orvane::Plugin::ParameterUnionValue::Rgb& c) {
    return {1.0f, c.red, c.green, c.blue};
}

std::array<double, 4> Projector::toCamera(const Orvane::Vector3<double>& q) const {
    std::array<double, 4> v{};
    // q is taken as a row vector with w = 1 and multiplied by the 4 × 4 view matrix.
    for (int c = 0; c < 4; ++c) v[c] = q.x * view[0][c] + q.y * view[1][c] + q.z * view[2][c] + view[3][c];
    return v;
}

std::pair<Orvane::Vector3<double>, bool> Projector::operator()(const Orvane::Vector3<double>& p) const {
    const std::array<double, 4> v = toCamera({p.x + offset.x, p.y + offset.y, p.z});
    // Points with negative camera depth are reported as not visible.
    if (v[2] < 0.0) return {{}, false};
    std::array<double, 4> clip{};
    for (int c = 0; c < 4; ++c) {
        clip[c] = v[0] * projection[0][c] + v[1] * projection[1][c] + v[2] * projection[2][c] + v[3] * projection[3][c];
    }
    // A zero w would divide by zero below.
    if (clip[3] == 0.0) return {{}, false};
    // The divide by w maps x/w = 0 to width / 2 and x/w = 1 to 0, flipping both axes. Subtracting
    // the offset then moves the point from the camera frame into layer pixels; z keeps the camera
    // depth.
    const Orvane::Vector3<double> screen((1.0 - clip[0] / clip[3]) * 0.5 * width - offset.x,
                                         (1.0 - clip[1] / clip[3]) * 0.5 * height - offset.y, v[2]);
    const bool finite = std::isfinite(screen.x) && std::isfinite(screen.y) && std::isfinite(screen.z);
    return {finite ? screen : Orvane::Vector3<double>(), finite};
}

double DepthView::fade(double zc) const {
    // Example: nearVanish 100 and nearFade 50 give 0.5 at depth 125 and 1 from 150 on. The far
    // ramp falls the same way toward farVanish, and the two factors multiply.
    return clampUnit((zc - nearVanish) / nearFade) * clampUnit((farVanish - zc) / farFade);
}

DepthFactorFunc DepthView::depthFactor() const {
    // Copies z1 and zRange, so the function keeps working after the view changes. Example: z1 100
    // and range 200 give 0.5 at depth 200, clamped to 0..1.
    return [z1 = z1, range = zRange](double zc) { return float(clampUnit((zc - z1) / range)); };
}

int App::readDepthView(A_Time compTime, DepthView& view) {
    int err = 0;
    if (shading_) {
        err = Light::create(pluginId_, in_data_, suites_, compTime, boolValue(kValueOverrideFalloff),
                            realValue(kValueFalloffRadius), realValue(kValueFalloffDistance), view.lights);
    }
    // The camera reads an effect time and converts it itself; the lights read the
    // composition time.
    Camera camera(pluginId_, in_data_, suites_);
    A_Time layerTime{0, 1};
    if (!err) err = suites_.LayerSuite13()->AEGP_ConvertCompToLayerTime(layer_, &compTime, &layerTime);
    if (!err) err = camera.init(kCameraNear, kCameraFar, layerTime);
    if (err) return err;

    // Camera type 1 zeroes the perspective for the rest of the command, because staticParameters_
    // outlives this sample.
    if (camera.cameraType == 1) staticParameters_.perspective = 0.0;
    Projector& projector = view.projector;
    projector.view = camera.viewMatrix;
    projector.projection = camera.projectionMatrix;
    projector.width = camera.width;
    projector.height = camera.height;
    // When the camera frame and the layer differ in size, the offset is half the difference, which
    // centres the layer in the frame.
    const bool compositionSized = in_data_->width == camera.width && in_data_->height == camera.height;
    projector.offset = compositionSized ? Orvane::Vector2<double>()
                                        : Orvane::Vector2<double>((camera.width - in_data_->width) * 0.5,
                                                                  (camera.height - in_data_->height) * 0.5);
    view.camera = camera.cameraMatrix;
    view.cameraType = camera.cameraType;
    view.distance = camera.distance;

    view.ambient = float(realValue(kValueAmbient) * 0.01);
    view.diffuse = float(realValue(kValueDiffuse) * 0.01);
    view.nearVanish = realValue(kValueNearVanish);
    // The floor keeps fade from dividing by zero or by a negative distance.
    view.nearFade = atLeast(realValue(kValueNearFadeDistance), kMinFadeDistance);
    view.farFade = atLeast(realValue(kValueFarFadeDistance), kMinFadeDistance);
    view.farVanish = realValue(kValueFarVanish);
    view.z1 = realValue(kValueZDistance1);
    const double z2 = realValue(kValueZDistance2);
    // Equal distances would give a zero range, so 0.01 is used instead.
    view.zRange = z2 == view.z1 ? kEqualDistancesRange : z2 - view.z1;
    view.zColor1 = opaqueColor(valueOf(kValueZColor1).color);
    view.zColor2 = opaqueColor(valueOf(kValueZColor2).color);
    return 0;
}

}  // namespace Common
