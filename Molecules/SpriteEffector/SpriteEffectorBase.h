// Base of the sprite effectors (Noise Field, Effector, Transition Effector, Distortion, Map):
// built during the element scan on the element's effect, initialised once, then asked once
// per sample to change that sample's sprites in place, after every generator has run.
#pragma once

#include <memory>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "App/RenderParameters.h"
#include "Sprite/Sprite.h"
#include "orvane/effect/effect_handle.h"
#include "pf_effect.h"

namespace Common {

class SpriteEffectorBase : private boost::noncopyable {
public:
    SpriteEffectorBase(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                       std::shared_ptr<Orvane::EffectHandle> effectHandle)
        : pluginId(pluginId), inData(inData), suites(suites), effectHandle(std::move(effectHandle)) {}
    virtual ~SpriteEffectorBase() = default;

    // Binds the element's parameters; the base binds nothing.
    virtual int init() { return 0; }
    // Changes the sprites of one sample (molecule seconds); a non-zero result ends the sample.
    virtual int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) = 0;

protected:
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effectHandle;
};

}  // namespace Common
