/*
 * Places Exploder sprites for the Point shape. runPipeline gets a callback that changes no
 * Placement and never fails.
 */
#include "Sprite/ExploderShapes.h"

namespace Common {

int PointExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                    const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                    std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [](int, Placement&) { return 0; });
}

}  // namespace Common
