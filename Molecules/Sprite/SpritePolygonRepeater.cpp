/*
 * Binds the Polygon layout's count, side count, share of the outline and radius. Each walk builds
 * a polygon positioner from them and the outline offset and hands it to the shared outline walk.
 */
#include "Sprite/SpritePolygonRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Positioner/PolygonPositioner.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpritePolygonRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = addStream<int>(ownStreams_, b + kNumberX, outline_.count, {});
    if (!err) err = addStream<int>(ownStreams_, b + kSides, sides_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, outline_.share, Units::turns);
    if (!err) err = addStream<double>(ownStreams_, b + kRadius, radius_, {});
    // The outline's remaining shared inputs are bound only after these four succeed.
    return err ? err : bindOutlineTail(outline_);
}

int SpritePolygonRepeater::walkInstances(Walk& walk) {
    const PolygonPositioner outline(inData, sides_, radius_, outline_.offset);
    return walkOutline(walk, outline_, outline);
}

}  // namespace Common
