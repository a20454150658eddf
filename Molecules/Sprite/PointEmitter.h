// The Point shape of the Molecule Emitter: every birth at the emitter's origin.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class PointEmitter : public Emitter {
public:
    using Emitter::Emitter;

protected:
    int generateEmitter(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                        const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                        const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) override;
};

}  // namespace Common
