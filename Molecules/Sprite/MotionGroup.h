// The "Motion" group of the generators that fly their sprites (Point, Exploder, Emitter,
// Transporter): values sampled at "Motion In Point(sec)" plus a sprite's life fraction times
// "Motion Duration(sec)", moving, turning, fading and tinting the sprite over its life. The
// group's parameters follow one another from "Motion Position" on, in the same order in every
// effect.
#pragma once

#include "Common/SpriteSeed.h"
#include "Sprite/SpriteGenerator.h"
#include "orvane/color.h"
#include "orvane/vector.h"

namespace Common {

struct MotionGroup {
    double inPoint = 0.0, duration = 0.0;  // seconds
    Orvane::Vector2<double> position;      // layer pixels
    double positionZ = 0.0;
    double scale = 0.0;
    double rotation = 0.0;  // radians
    Orvane::Vector3<double> orientation;
    double opacity = 0.0;
    Orvane::Color<float> color;  // its alpha is not read
    float colorOpacity = 0.0f;
    float hue = 0.0f, lightness = 0.0f, saturation = 0.0f;

    Orvane::Vector3<double> place() const { return {position.x, position.y, positionZ}; }
    Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
};

// Binds the group's sampled values, from "Motion Position" at first to "Motion Saturation",
// into list; after an error the rest are skipped and err keeps it. The in point and duration
// are the caller's to bind.
void bindMotionGroup(SpriteGenerator& generator, int& err, StreamList& list, int first, MotionGroup& motion);

// Folds the values into a record's seed and orientation: the scales and the opacity multiply,
// the rotation, hue and orientation add, the Motion colour goes over the seed's.
void mergeMotion(const MotionGroup& motion, SpriteSeedWithM& record);

}  // namespace Common
