// Sprite Z: after this step a sprite's x and y are its projected layer pixels and its z
// the camera depth; drawing then proceeds as in the flat Sprite mode.
#include <cmath>

#include "App/DepthView.h"
#include "App/SpriteAppBase.h"
#include "App/SpriteRecords.h"
#include "Common/MoleculesParams.h"

namespace Common {

namespace {

enum AutoRotate : int { kAutoRotateOff = 1, kAutoRotateOn = 2, kAutoRotateFlip = 3 };
constexpr double kPi = 3.14159265358979323846;

// The camera's roll in the image plane, and whether the view is mirrored.
struct Roll {
    double angle = 0.0;
    bool mirror = false;
};

Roll rollOf(const Orvane::Matrix4<double>& camera, int autoRotate) {
    Roll roll;
    if (autoRotate != kAutoRotateOn && autoRotate != kAutoRotateFlip) return roll;
    const double mx = -camera[0][1], my = -camera[1][1];
    const double ux = camera[0][0], uy = camera[1][0];
    if (mx != 0.0 || my != 0.0) {
        const double c = -my / std::sqrt(mx * mx + my * my);
        const double a = c <= -1.0 ? kPi : c >= 1.0 ? 0.0 : std::acos(c);
        roll.angle = mx > 0.0 ? a : -a;
    }
    roll.mirror = autoRotate == kAutoRotateFlip && my * ux - mx * uy > 0.0;
    return roll;
}

Orvane::Color<float> mix(const Orvane::Color<float>& a, const Orvane::Color<float>& b, float f) {
    const auto at = [f](float x, float y) { return (1.0f - f) * x + f * y; };
    return {at(a.alpha, b.alpha), at(a.red, b.red), at(a.green, b.green), at(a.blue, b.blue)};
}

}  // namespace

int SpriteZApp::transformSprites(A_Time compTime, std::vector<Sprite>& sprites) {
    DepthView view;
    if (const int err = readDepthView(compTime, view)) return err;
    const Roll roll = rollOf(view.camera, intValue(Molecules::kValueAutoRotate));
    const double perspective = staticParameters_.perspective;
    const bool zSorting = boolValue(Molecules::kValueZSorting);
    const DepthFactorFunc depthFactor = view.depthFactor();
    Orvane::AbortBudget& budget = staticParameters_.abortBudget;
    const auto byDepth = [](const Sprite& s) { return s.position.z; };
    if (!zSorting) {
        if (const int err = sortDeepestFirst(sprites, byDepth, in_data_, budget)) return err;
    }

    // The sprites that stay move up in place: a second list would double the memory, and giving the first one
    // back would be one long step.
    std::size_t kept = 0;
    for (Sprite& sprite : sprites) {
        if (const int err = budget.spend(in_data_)) return err;
        const Orvane::Vector3<double> p = view.toComposition(sprite.position);
        const double zc = view.projector.toCamera(p)[2];
        if (view.vanishes(zc)) continue;
        const auto [screen, visible] = view.projector(sprite.position);
        if (!visible) continue;
        sprite.opacity *= view.fade(zc);
        if (!zDepth_ && shading_) {
            for (const auto& light : view.lights) light->shade(p, view.ambient, view.diffuse, sprite.light);
        }
        sprite.position = screen;
        const double s = std::fmax(0.0, (view.distance / zc - 1.0) * perspective + 1.0);
        sprite.scale.x *= s;
        sprite.scale.y *= s;
        sprite.graphicScale *= s;
        if (roll.mirror) sprite.scale.x = -sprite.scale.x;
        sprite.rotation += roll.angle;
        if (zDepth_) sprite.color = mix(view.zColor1, view.zColor2, depthFactor(zc));
        sprites[kept++] = sprite;
    }
    sprites.resize(kept);
    return zSorting ? sortDeepestFirst(sprites, byDepth, in_data_, budget) : 0;
}

}  // namespace Common
