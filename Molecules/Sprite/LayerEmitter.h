// The Layer shape of the Molecule Emitter: births at pixels of another layer spread over the
// emitter frame's x-y plane ("Layer Scale" times its size), each scaled, faded and coloured by
// its pixel ("Layer Map"). The source is checked out at each step's layer time and held while
// that time stays (a frozen source: once per command).
#pragma once

#include "Sprite/Emitter.h"
#include "Sprite/LayerSource.h"

namespace Common {

class LayerEmitter : public Emitter {
public:
    LayerEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                 std::shared_ptr<Orvane::EffectHandle> effect, int paramBase);
    bool useDefaultR() const override { return !autoOrient_; }

    // Check-outs of the source layer so far.
    int checkouts() const { return source_.checkouts(); }

protected:
    int initEmitter() override;
    int generateEmitter(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                        const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                        const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) override;

private:
    bool useNumber_ = false;
    LayerSource source_;
    int countX_ = 0, countY_ = 0;
    bool autoOrient_ = false;
};

}  // namespace Common
