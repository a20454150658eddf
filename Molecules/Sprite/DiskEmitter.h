// The Disk and Ring shapes of the Molecule Emitter: births inside (Disk) or on the rim of
// (Ring) the ellipse of half-axes Width / 2, Height / 2 in the emitter frame's x-y plane.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

// Area-uniform in the ellipse, or on "Use Number" rings of spokes, odd rings turned.
class DiskEmitter : public Emitter {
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
    int countX_ = 0;  // rings
    double halfWidth_ = 0.0;
    double evenRowOffset_ = 0.0;  // of an angular step, on odd rings
    int countY_ = 0;              // spokes
    double halfHeight_ = 0.0;
    bool autoRotate_ = false;
    bool autoOrient_ = false;
};

// On the rim, at a uniform angle or one of "Number X" equal steps from angle 0.
class RingEmitter : public Emitter {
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
    double halfWidth_ = 0.0, halfHeight_ = 0.0;
    bool autoRotate_ = false;
    bool autoOrient_ = false;
};

}  // namespace Common
