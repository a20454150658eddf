// The changes the Effector and the Transition Effector make to a sprite: the amounts, which
// of them apply, and their application at a zone weight, in one fixed order.
#pragma once

#include "Common/Sprite.h"
#include "orvane/color.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

struct SpriteChanges {
    using Vector3 = Orvane::Vector3<double>;

    // Amounts: offsets in seconds, pixels, radians and degrees (hue); factors as fractions.
    int moleculeId = 0;
    double time = 0.0;
    double r = 0.0;
    Vector3 rCentre;
    double x = 0.0, y = 0.0, z = 0.0;
    Vector3 axisX, axisY, axisZ;  // unit directions of x, y and z
    double scale = 1.0;
    bool graphicScalingOnly = false;
    double rotation = 0.0;
    Vector3 orientation;
    double opacity = 1.0;
    Orvane::Color<float> color;
    float colorOpacity = 0.0f;
    double hue = 0.0;
    double lightness = 1.0;
    double saturation = 1.0;

    // Which changes apply.
    struct Active {
        bool moleculeId, time, r, x, y, z, scale, rotation, orientation, opacity, color, hue, lightness, saturation;
    } active{};

    bool any() const {
        const Active& a = active;
        return a.moleculeId || a.time || a.r || a.x || a.y || a.z || a.scale || a.rotation || a.orientation ||
               a.opacity || a.color || a.hue || a.lightness || a.saturation;
    }

    // Applies the active changes at weight w; a new molecule needs w >= 0.5. sqrt is the
    // host's, for the R direction.
    void apply(Sprite& sprite, double w, A_FpLong (*sqrt)(A_FpLong)) const;
};

}  // namespace Common
