/*
 * Binds the Motion group's sampled streams and folds a sampled group into a sprite record.
 * bindMotionGroup adds one stream per value at first plus a fixed offset, converting percentages
 * and angles on the way. mergeMotion then combines a group with a record's seed in place.
 */
#include "Sprite/MotionGroup.h"

#include "Atom/ParameterUnits.h"
#include "Common/SeedFolding.h"
#include "Sprite/StreamBinder.h"

namespace Common {

namespace {

// Offsets from "Motion Position"; 4 and 8 open and close "Motion Orientations".
namespace MotionOffset {
// With first at the Transporter's Motion Position, 329, orientation X lands on 334 and opacity on
// 338, stepping over the orientations group's start and end.
enum : int {
    kPosition = 0,
    kPositionZ,
    kScale,
    kRotation,
    kOrientationX = 5,
    kOrientationY,
    kOrientationZ,
    kOpacity = 9,
    kColor,
    kColorOpacity,
    kHue,
    kLightness,
    kSaturation,
};
}  // namespace MotionOffset

}  // namespace

void bindMotionGroup(SpriteGenerator& generator, int& err, StreamList& list, int first, MotionGroup& m) {
    using namespace MotionOffset;
    using Units::percent;
    using Units::percentFloat;
    using Units::radians;
    bindNext(generator, err, list, first + kPosition, m.position);
    bindNext(generator, err, list, first + kPositionZ, m.positionZ);
    bindNext(generator, err, list, first + kScale, m.scale, percent);
    bindNext(generator, err, list, first + kRotation, m.rotation, radians);
    bindNext(generator, err, list, first + kOrientationX, m.orientation.x, radians);
    bindNext(generator, err, list, first + kOrientationY, m.orientation.y, radians);
    bindNext(generator, err, list, first + kOrientationZ, m.orientation.z, radians);
    bindNext(generator, err, list, first + kOpacity, m.opacity, percent);
    bindNext(generator, err, list, first + kColor, m.color);
    bindNext(generator, err, list, first + kColorOpacity, m.colorOpacity, percentFloat);
    bindNext(generator, err, list, first + kHue, m.hue);
    bindNext(generator, err, list, first + kLightness, m.lightness, percentFloat);
    bindNext(generator, err, list, first + kSaturation, m.saturation, percentFloat);
}

// The seed's hls holds hue, lightness and saturation in its red, green and blue fields. Hue adds,
// while lightness and saturation multiply like scale and opacity.
void mergeMotion(const MotionGroup& motion, SpriteSeedWithM& record) {
    SpriteSeed& s = record.seed;
    s.scale.x *= motion.scale;
    s.scale.y *= motion.scale;
    s.graphicScale *= motion.scale;
    s.rotation += motion.rotation;
    s.opacity *= motion.opacity;
    // tint builds the Motion colour with colorOpacity as its first component, since the colour's
    // own alpha is not read.
    s.color = colorOver(motion.tint(), s.color);
    s.hls.red += motion.hue;
    s.hls.green *= motion.lightness;
    s.hls.blue *= motion.saturation;
    record.orientation += motion.orientation;
}

}  // namespace Common
