// The Path and Text Layer shapes of the Molecule Emitter: births along one mask path of the
// Molecules effect (brought to each step's time) or along all outlines of one of its text
// layers (as the render read them), moved by "Path Transform", centred on the layer and laid
// into the emitter frame's x-y plane.
#pragma once

#include "Sprite/Emitter.h"

namespace Common {

class PathEmitter : public Emitter {
public:
    PathEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool textLayer = false);
    bool useDefaultR() const override { return !autoOrient_; }

protected:
    int initEmitter() override;
    int generateEmitter(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                        const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                        const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) override;

private:
    const bool textLayer_;
    bool useNumber_ = false;
    int slot_ = 0;  // 0-based mask or text-layer slot
    Orvane::Vector2<double> anchor_, position_;
    double scale_ = 0.0;  // fraction
    double angle_ = 0.0;  // radians
    int countX_ = 0;
    bool autoRotate_ = false;
    bool autoOrient_ = false;
};

class TextLayerEmitter : public PathEmitter {
public:
    TextLayerEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                     std::shared_ptr<Orvane::EffectHandle> effect, int paramBase)
        : PathEmitter(pluginId, inData, suites, std::move(effect), paramBase, true) {}
};

}  // namespace Common
