// The Line shape of the Molecule Emitter: births along the vector (Width, Height, Depth) of the
// emitter frame; the alignments put part of it before the origin.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class LineEmitter : public Emitter {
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
    Orvane::Vector3<double> size_;       // Width, Height, Depth
    Orvane::Vector3<double> alignment_;  // fractions before the origin
    bool autoOrient_ = false;
};

}  // namespace Common
