// What the Sprite Z and Texture Z modes see of one sample: the composition's camera and
// lights at the sample's time and the view values of the effect (vanishing and fading
// distances, shading weights, depth colours).
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Common/SpriteStaticParameters.h"
#include "Light/Light.h"
#include "orvane/color.h"
#include "orvane/matrix.h"
#include "orvane/plugin/parameter.h"
#include "orvane/vector.h"

namespace Common {

// Layer point -> screen position (layer pixels) and camera depth. A layer smaller than its
// composition is moved into composition pixels for the camera and back afterwards.
struct Projector {
    Orvane::Vector2<double> offset;  // layer -> composition pixels
    Orvane::Matrix4<double> view;    // world -> camera
    Orvane::Matrix4<double> projection;
    double width = 0.0;  // image plane, composition pixels
    double height = 0.0;

    // Camera coordinates (x, y, z, w) of a point already in composition pixels.
    std::array<double, 4> toCamera(const Orvane::Vector3<double>& q) const;
    // The screen point and depth, and whether the point can be seen: not behind the camera,
    // not on a perspective camera's plane (w = 0) and a finite result. An orthographic camera
    // sees its own plane.
    std::pair<Orvane::Vector3<double>, bool> operator()(const Orvane::Vector3<double>& p) const;
};

struct DepthView {
    std::vector<std::unique_ptr<Light>> lights;  // only with shading
    Projector projector;
    Orvane::Matrix4<double> camera;  // the camera's own matrix, for its roll
    int cameraType = 0;              // 1 orthographic
    double distance = 0.0;           // image-plane distance
    float ambient = 0.0f;
    float diffuse = 0.0f;
    double nearVanish = 0.0;
    double nearFade = 0.0;
    double farFade = 0.0;
    double farVanish = 0.0;
    double z1 = 0.0;
    double zRange = 0.0;
    Orvane::Color<float> zColor1;
    Orvane::Color<float> zColor2;

    Orvane::Vector3<double> toComposition(const Orvane::Vector3<double>& p) const {
        return {p.x + projector.offset.x, p.y + projector.offset.y, p.z};
    }
    // A sprite at this camera depth is removed: behind or on the camera, not beyond "Near
    // Vanish" or not before "Far Vanish"; a depth that is not a number too.
    bool vanishes(double zc) const { return !(zc > 0.0 && zc > nearVanish && zc < farVanish); }
    // The opacity factor of the two fades.
    double fade(double zc) const;
    // The weight of zColor2 against zColor1 at a depth.
    DepthFactorFunc depthFactor() const;
};

// A depth colour value with alpha 1.
Orvane::Color<float> opaqueColor(const Orvane::Plugin::ParameterUnionValue::Rgb& c);

}  // namespace Common
