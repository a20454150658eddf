// The Cuboid shape of the Molecule Emitter: births in the Width x Height x Depth box centred
// on the emitter's origin, or on its "Use Number" grid with odd rows shifted along x.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class CuboidEmitter : public Emitter {
public:
    using Emitter::Emitter;
    bool useDefaultR() const override { return !autoOrient_; }

protected:
    int initEmitter() override;
    int generateEmitter(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                        const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                        const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) override;

private:
    bool useNumber_ = false;
    int countX_ = 0;
    double width_ = 0.0;
    double evenRowOffset_ = 0.0;  // of a column step
    int countY_ = 0;
    double height_ = 0.0;
    int countZ_ = 0;
    double depth_ = 0.0;
    bool autoOrient_ = false;
};

}  // namespace Common
