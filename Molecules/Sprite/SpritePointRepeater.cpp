/*
 * Binds the Point layout's one input, the instance count, and walks that many instances along one
 * axis without moving any.
 */
#include "Sprite/SpritePointRepeater.h"

#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpritePointRepeater::initRepeater() {
    return addStream<int>(ownStreams_, paramBase_ + SpriteRepeaterGroup::kNumberX, number_, {});
}

int SpritePointRepeater::walkInstances(Walk& walk) {
    return walkOneAxis(walk, number_, [](Instance&) {});
}

}  // namespace Common
