// The Sphere and Sphere(Surface) shapes of the Molecule Emitter: births inside or on the
// ellipsoid of half-axes Width / 2, Height / 2, Depth / 2, or on its "Use Number" shells,
// meridians and parallels.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class SphereEmitter : public Emitter {
public:
    SphereEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                  std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool surfaceOnly = false);
    bool useDefaultR() const override { return !autoOrient_; }

protected:
    int initEmitter() override;
    int generateEmitter(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                        const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                        const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) override;

private:
    const bool surfaceOnly_;
    bool useNumber_ = false;
    int shells_ = 0;  // "Number X"; the surface has none
    int meridians_ = 0, parallels_ = 0;
    Orvane::Vector3<double> halfAxes_;
    bool autoOrient_ = false;
};

class SphereSurfaceEmitter : public SphereEmitter {
public:
    SphereSurfaceEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                         std::shared_ptr<Orvane::EffectHandle> effect, int paramBase)
        : SphereEmitter(pluginId, inData, suites, std::move(effect), paramBase, true) {}
};

}  // namespace Common
