// "AEGP PF Interface Suite" 1 and "AEGP Effect Suite" 2 and 3 (one table): the
// calling effect, effect instances on layers and the installed effect types. Every
// call counts under its name in Faults and can be made to fail there.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/undo.h"
#include "sim/internal/camera_lights.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// Layers belong to the test's project, which is mutable; a scope keeps its layer
// const only for its own reads.
Layer* layerOfScope(CommandScope& scope) { return const_cast<Layer*>(scope.setup().layer); }

// The live reference behind a handle whose effect is still on its layer.
void moveEffect(std::vector<std::unique_ptr<EffectInstance>>& effects, int from, int to) {
    // Erases and then inserts, so to is the final position. Example: [A,B,C] with from 0 and to 2
    // gives [B,C,A]; moving from 2 to 0 restores [A,B,C].
    auto moving = std::move(effects[std::size_t(from)]);
    effects.erase(effects.begin() + from);
    effects.insert(effects.begin() + to, std::move(moving));
}

EffectRef* liveEffect(Host& host, AEGP_EffectRefH h) {
    EffectRef* ref = host.projectServices().effectRef(h);
    if (!ref) return nullptr;
    // A reference with no layer passes. A reference whose effect has left its layer's stack is
    // refused.
    if (ref->layer && ref->layer->indexOf(ref->effect) < 0) return nullptr;
    return ref;
}

A_Err getNewEffectForEffect(AEGP_PluginID, PF_ProgPtr effect_ref, AEGP_EffectRefH* effectPH) {
    Host* host = Host::active();
    CommandScope* scope = CommandScope::of(effect_ref);
    // A call made with no active host or no command scope is refused.
    if (!host || !scope || !effectPH) return A_Err_PARAMETER;
    *effectPH = nullptr;
    // The output is cleared before this check, so an injected failure leaves a null handle.
    if (A_Err err = injected(*host, Call::GetNewEffectForEffect)) return err;
    *effectPH = host->projectServices().newEffectRef({layerOfScope(*scope), &scope->effect()});
    return A_Err_NONE;
}

A_Err getEffectLayer(PF_ProgPtr effect_ref, AEGP_LayerH* layerPH) {
    Host* host = Host::active();
    CommandScope* scope = CommandScope::of(effect_ref);
    if (!host || !scope || !layerPH) return A_Err_PARAMETER;
    *layerPH = nullptr;
    if (A_Err err = injected(*host, "AEGP_GetEffectLayer")) return err;
    Layer* layer = layerOfScope(*scope);
    // A scope without a layer, as used for ABOUT or global setup, gives a parameter error.
    // Otherwise the layer handle is the Layer's address, which the other calls cast back.
    if (!layer) return A_Err_PARAMETER;
    *layerPH = reinterpret_cast<AEGP_LayerH>(layer);
    return A_Err_NONE;
}

A_Err convertEffectToCompTime(PF_ProgPtr effect_ref, A_long what_time, A_u_long time_scale, A_Time* comp_timePT) {
    Host* host = Host::active();
    CommandScope* scope = CommandScope::of(effect_ref);
    // A time scale of 0 is refused before any conversion.
    if (!host || !scope || !comp_timePT || time_scale == 0) return A_Err_PARAMETER;
    if (A_Err err = injected(*host, "AEGP_ConvertEffectToCompTime")) return err;
    const Layer* layer = scope->setup().layer;
    *comp_timePT = layer ? toCompTime(*layer, {what_time, time_scale}) : A_Time{what_time, time_scale};
    return A_Err_NONE;
}

A_Err disposeEffect(AEGP_EffectRefH effectH) {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (A_Err err = injected(*host, Call::DisposeEffect)) return err;
    // A false return from disposeEffectRef is noted as a complaint and refused.
    if (!host->projectServices().disposeEffectRef(effectH)) {
        complain(*host, "AEGP_DisposeEffect of an effect reference that is not live");
        return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Err getLayerNumEffects(AEGP_LayerH layerH, A_long* num_effectsPL) {
    Host* host = Host::active();
    if (!host || !layerH || !num_effectsPL) return A_Err_PARAMETER;
    *num_effectsPL = 0;
    if (A_Err err = injected(*host, "AEGP_GetLayerNumEffects")) return err;
    *num_effectsPL = static_cast<A_long>(reinterpret_cast<Layer*>(layerH)->effects().size());
    return A_Err_NONE;
}

A_Err getLayerEffectByIndex(AEGP_PluginID, AEGP_LayerH layerH, AEGP_EffectIndex index, AEGP_EffectRefH* effectPH) {
    Host* host = Host::active();
    if (!host || !layerH || !effectPH) return A_Err_PARAMETER;
    *effectPH = nullptr;
    if (A_Err err = injected(*host, "AEGP_GetLayerEffectByIndex")) return err;
    Layer* layer = reinterpret_cast<Layer*>(layerH);
    // index is a 0-based stack position, and each call makes a new handle.
    if (index < 0 || index >= static_cast<A_long>(layer->effects().size())) return A_Err_PARAMETER;
    *effectPH = host->projectServices().newEffectRef({layer, layer->effects()[static_cast<std::size_t>(index)].get()});
    return A_Err_NONE;
}

A_Err getInstalledKeyFromLayerEffect(AEGP_EffectRefH effectH, AEGP_InstalledEffectKey* keyP) {
    Host* host = Host::active();
    if (!host || !keyP) return A_Err_PARAMETER;
    *keyP = 0;
    if (A_Err err = injected(*host, "AEGP_GetInstalledKeyFromLayerEffect")) return err;
    EffectRef* ref = liveEffect(*host, effectH);
    if (!ref) return A_Err_PARAMETER;
    *keyP = host->projectServices().keyOf(ref->effect->type());
    return A_Err_NONE;
}

A_Err getEffectFlags(AEGP_EffectRefH effectH, AEGP_EffectFlags* flagsP) {
    Host* host = Host::active();
    if (!host || !flagsP) return A_Err_PARAMETER;
    *flagsP = 0;
    if (A_Err err = injected(*host, "AEGP_GetEffectFlags")) return err;
    EffectRef* ref = liveEffect(*host, effectH);
    if (!ref) return A_Err_PARAMETER;
    // The active bit comes only from active, never from otherFlags. Example: otherFlags holding
    // ACTIVE while active is false reports the bit clear.
    const AEGP_EffectFlags active = ref->effect->active ? AEGP_EffectFlags_ACTIVE : 0;
    *flagsP = (ref->effect->otherFlags & ~AEGP_EffectFlags_ACTIVE) | active;
    return A_Err_NONE;
}

A_Err setEffectFlags(AEGP_EffectRefH effectH, AEGP_EffectFlags mask, AEGP_EffectFlags flags) {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (A_Err err = injected(*host, "AEGP_SetEffectFlags")) return err;
    EffectRef* ref = liveEffect(*host, effectH);
    if (!ref) return A_Err_PARAMETER;
    EffectInstance& effect = *ref->effect;
    // Only bits in mask change. Example: mask ACTIVE plus a bit X, with flags X, turns the effect
    // inactive and sets X in otherFlags, leaving every other bit alone.
    if (mask & AEGP_EffectFlags_ACTIVE) effect.active = (flags & AEGP_EffectFlags_ACTIVE) != 0;
    const A_long others = mask & ~AEGP_EffectFlags_ACTIVE;
    effect.otherFlags = (effect.otherFlags & ~others) | (flags & others);
    return A_Err_NONE;
}

A_Err reorderEffect(AEGP_EffectRefH effectH, A_long index) {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (A_Err err = injected(*host, "AEGP_ReorderEffect")) return err;
    EffectRef* ref = liveEffect(*host, effectH);
    if (!ref || !ref->layer) return A_Err_PARAMETER;
    auto& effects = ref->layer->effects();
    // index is the target position and must lie within the current stack.
    if (index < 0 || index >= static_cast<A_long>(effects.size())) return A_Err_PARAMETER;
    const int from = ref->layer->indexOf(ref->effect);
    moveEffect(effects, from, index);
    // The undo step moves the effect back from index to from. The positions are captured by value
    // and the vector by reference.
    recordEdit(*host, "AEGP_ReorderEffect", [&effects, from, index] { moveEffect(effects, index, from); });
    return A_Err_NONE;
}

A_Err applyEffect(AEGP_PluginID, AEGP_LayerH layerH, AEGP_InstalledEffectKey key, AEGP_EffectRefH* effectPH) {
    Host* host = Host::active();
    if (!host || !layerH || !effectPH) return A_Err_PARAMETER;
    *effectPH = nullptr;
    if (A_Err err = injected(*host, "AEGP_ApplyEffect")) return err;
    const InstalledEffect* installed = host->projectServices().installed(key);
    if (!installed) return A_Err_PARAMETER;
    Layer* layer = reinterpret_cast<Layer*>(layerH);
    EffectInstance* applied = nullptr;
    if (installed->standIn) {
        applied = &host->projectServices().applyStandIn(*layer, *installed);
    } else if (PF_Err err = Driver(*host).applyEffect(*layer, *installed->type, &applied)) {
        return err;
    }
    // The undo step looks up the instance's position when it runs, so later reorders do not
    // misplace it.
    recordEdit(*host, "AEGP_ApplyEffect", [layer, applied] {
        auto& effects = layer->effects();
        effects.erase(effects.begin() + layer->indexOf(applied));
    });
    *effectPH = host->projectServices().newEffectRef({layer, applied});
    return A_Err_NONE;
}

A_Err deleteLayerEffect(AEGP_EffectRefH effectH) {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (A_Err err = injected(*host, "AEGP_DeleteLayerEffect")) return err;
    EffectRef* ref = liveEffect(*host, effectH);
    if (!ref || !ref->layer) return A_Err_PARAMETER;
    auto& effects = ref->layer->effects();
    // Erasing frees the instance, and its handles then fail liveEffect.
    effects.erase(effects.begin() + ref->layer->indexOf(ref->effect));
    return A_Err_NONE;
}

A_Err getNumInstalledEffects(A_long* countPL) {
    Host* host = Host::active();
    if (!host || !countPL) return A_Err_PARAMETER;
    *countPL = 0;
    if (A_Err err = injected(*host, "AEGP_GetNumInstalledEffects")) return err;
    *countPL = static_cast<A_long>(host->projectServices().installedKeys().size());
    return A_Err_NONE;
}

A_Err getNextInstalledEffect(AEGP_InstalledEffectKey key, AEGP_InstalledEffectKey* nextP) {
    Host* host = Host::active();
    if (!host || !nextP) return A_Err_PARAMETER;
    *nextP = 0;
    if (A_Err err = injected(*host, "AEGP_GetNextInstalledEffect")) return err;
    const auto keys = host->projectServices().installedKeys();
    // Key 0 starts the walk, the last key gives 0 and an unknown key is an error. Example: with
    // keys [5, 9], 0 gives 5, 5 gives 9, 9 gives 0 and 7 is refused.
    if (key == 0) {
        if (!keys.empty()) *nextP = keys.front();
        return A_Err_NONE;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            if (i + 1 < keys.size()) *nextP = keys[i + 1];
            return A_Err_NONE;
        }
    }
    return A_Err_PARAMETER;
}

// Copies at most AEGP_MAX_EFFECT_MATCH_NAME_SIZE characters and terminates.
A_Err copyName(const char* call, AEGP_InstalledEffectKey key, A_char* out, bool match) {
    Host* host = Host::active();
    if (!host || !out) return A_Err_PARAMETER;
    // The output is cleared first, so any failure leaves an empty string.
    out[0] = '\0';
    if (A_Err err = injected(*host, call)) return err;
    const InstalledEffect* installed = host->projectServices().installed(key);
    if (!installed) return A_Err_PARAMETER;
    const std::string& name = match ? installed->type->matchName : installed->type->name;
    // The buffer must hold AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1 bytes. Longer names are cut, the
    // display name included.
    const std::size_t n = std::min<std::size_t>(name.size(), AEGP_MAX_EFFECT_MATCH_NAME_SIZE);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
    return A_Err_NONE;
}

A_Err getEffectName(AEGP_InstalledEffectKey key, A_char* nameZ) {
    return copyName("AEGP_GetEffectName", key, nameZ, false);
}

A_Err getEffectMatchName(AEGP_InstalledEffectKey key, A_char* matchNameZ) {
    return copyName("AEGP_GetEffectMatchName", key, matchNameZ, true);
}

// Entries are positional, so their order must match the suite struct's fields.
const AEGP_PFInterfaceSuite1 kPFInterfaceSuite = {getNewEffectForEffect, getEffectLayer, convertEffectToCompTime,
                                                  getEffectCamera, getEffectCameraMatrix};

// One table serves both versions; the inner braces fill the part that version 2 also uses.
const AEGP_EffectSuite3 kEffectSuite = {{disposeEffect, getLayerNumEffects, getLayerEffectByIndex,
                                         getInstalledKeyFromLayerEffect, getEffectFlags, setEffectFlags,
                                         reorderEffect, applyEffect, deleteLayerEffect, getNumInstalledEffects,
                                         getNextInstalledEffect, getEffectName, getEffectMatchName}};

}  // namespace

void addEffectSuites(SuiteRegistry& registry) {
    registry.add(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, &kPFInterfaceSuite);
    // Version 2 is served by the same table seen as AEGP_EffectSuite2, so both versions share
    // these functions.
    registry.add(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, static_cast<const AEGP_EffectSuite2*>(&kEffectSuite));
    registry.add(kAEGPEffectSuite, kAEGPEffectSuiteVersion3, &kEffectSuite);
}

}  // namespace Sim
