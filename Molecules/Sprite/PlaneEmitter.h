// The Plane shape of the Molecule Emitter: births in the Width x Height rectangle of the
// emitter frame's x-y plane, or on its "Use Number" grid with odd rows shifted.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class PlaneEmitter : public Emitter {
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
    int countX_ = 0, countY_ = 0;
    double width_ = 0.0, height_ = 0.0;
    double evenRowOffset_ = 0.0;  // of a column step
    bool autoOrient_ = false;
};

}  // namespace Common
