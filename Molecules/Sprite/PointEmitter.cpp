/*
 * Places Emitter births for the Point shape. The callback leaves each Placement as placeBirths
 * passes it and reports no error, so this shape sets no point, turn or outward value of its own.
 */
#include "Sprite/PointEmitter.h"

namespace Common {

int PointEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                  const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                  const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                  std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [](long long, Placement&) { return 0; });
}

}  // namespace Common
