// One effect instance on a layer: owns the host's effect reference and offers the
// effect-level operations of the AEGP Effect and Dynamic Stream suites. Every
// operation returns a host error code (0 = none). Callers use the init and apply
// operations on an empty handle; one that still holds a reference gives it back
// first (and stops at a failed dispose), so no reference is ever lost.
#pragma once

#include <string>

#include "AEGP_SuiteHandler.h"
#include "aegp_effect_suites.h"
#include "pf_effect.h"

namespace Orvane {

class EffectHandle {
public:
    EffectHandle(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites);
    ~EffectHandle();
    EffectHandle(const EffectHandle&) = delete;
    EffectHandle& operator=(const EffectHandle&) = delete;

    // The effect that runs the command.
    PF_Err init();
    // Takes ownership of effect after disposing the held one; the dispose result.
    PF_Err init(AEGP_EffectRefH effect);
    // The layer's effect at index (0 = first).
    PF_Err init(AEGP_LayerH layer, int index);
    // Empty afterwards even when the host reports an error; empty returns 0.
    PF_Err dispose();

    // Applies the installed effect to the calling effect's layer / to layer; the
    // handle then refers to the new instance.
    PF_Err apply(int key);
    PF_Err apply(AEGP_LayerH layer, int key);

    PF_Err getEffectFlags(int& flags) const;  // bit 0: active
    PF_Err setEffectFlags(int mask, int flags) const;
    PF_Err reorder(int index) const;
    PF_Err getKey(int& key) const;
    PF_Err getName(std::u16string& name) const;
    PF_Err setName(const std::u16string& name) const;
    PF_Err getIndex(int& index) const;  // position in the layer's effect stack

    AEGP_EffectRefH get() const { return effect_; }

private:
    PF_Err held(PF_Err err);

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_EffectRefH effect_ = nullptr;
};

}  // namespace Orvane
