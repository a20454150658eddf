/*
 * Binds the Rectangle layout's count, corner radius, non-negative width and height, and its share
 * of the outline. Each walk builds a rectangle positioner from them and the outline offset for the
 * shared outline walk.
 */
#include "Sprite/SpriteRectangleRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Positioner/RectanglePositioner.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteRectangleRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = addStream<int>(ownStreams_, b + kNumberX, outline_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kBorderRadius, borderRadius_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, width_, Units::nonNegative);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, height_, Units::nonNegative);
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, outline_.share, Units::turns);
    // Each bind runs only while err is 0, so the first failing offset's error is returned and the
    // outline tail is never bound after a failure.
    return err ? err : bindOutlineTail(outline_);
}

// A rectangle without perimeter puts every instance on its start point, (0, 0) with direction 0.
int SpriteRectangleRepeater::walkInstances(Walk& walk) {
    const RectanglePositioner outline(width_, height_, borderRadius_, outline_.offset);
    return walkOutline(walk, outline_, outline);
}

}  // namespace Common
