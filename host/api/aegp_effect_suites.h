// "AEGP Effect Suite": installed effect types and effect instances on layers.
// Version 3 keeps version 2's table layout.
#pragma once

#include "aegp_pf_interface_suite.h"
#include "aegp_suites.h"

typedef A_long AEGP_EffectFlags;
enum : AEGP_EffectFlags { AEGP_EffectFlags_NONE = 0, AEGP_EffectFlags_ACTIVE = 1 };
typedef A_long AEGP_EffectIndex;

// Match names and display names fit in buffers of this many characters (NUL included).
#define AEGP_MAX_EFFECT_MATCH_NAME_SIZE 47
#define AEGP_MAX_EFFECT_NAME_SIZE 47

struct AEGP_EffectSuite2 {
    A_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH effectH);

    A_Err (*AEGP_GetLayerNumEffects)(AEGP_LayerH layerH, A_long* num_effectsPL);
    // A new reference to the layer's effect at effect_index (0 = the first); dispose it.
    A_Err (*AEGP_GetLayerEffectByIndex)(AEGP_PluginID plugin_id, AEGP_LayerH layerH, AEGP_EffectIndex effect_index,
                                        AEGP_EffectRefH* effectPH);
    A_Err (*AEGP_GetInstalledKeyFromLayerEffect)(AEGP_EffectRefH effectH, AEGP_InstalledEffectKey* installed_keyP);
    A_Err (*AEGP_GetEffectFlags)(AEGP_EffectRefH effectH, AEGP_EffectFlags* effect_flagsP);
    // Sets the bits of mask to those of flags.
    A_Err (*AEGP_SetEffectFlags)(AEGP_EffectRefH effectH, AEGP_EffectFlags mask, AEGP_EffectFlags effect_flags);
    // Moves the effect to effect_index of its layer's stack.
    A_Err (*AEGP_ReorderEffect)(AEGP_EffectRefH effectH, A_long effect_index);
    // Applies an installed effect at the bottom of the layer's stack; a new reference to it.
    A_Err (*AEGP_ApplyEffect)(AEGP_PluginID plugin_id, AEGP_LayerH layerH, AEGP_InstalledEffectKey installed_key,
                              AEGP_EffectRefH* effectPH);
    // Removes the effect from its layer; the reference must still be disposed.
    A_Err (*AEGP_DeleteLayerEffect)(AEGP_EffectRefH effectH);

    A_Err (*AEGP_GetNumInstalledEffects)(A_long* num_installed_effectsPL);
    // The installed effect after key (0: the first); 0 after the last.
    A_Err (*AEGP_GetNextInstalledEffect)(AEGP_InstalledEffectKey key, AEGP_InstalledEffectKey* next_keyPH);
    A_Err (*AEGP_GetEffectName)(AEGP_InstalledEffectKey installed_key, A_char nameZ[AEGP_MAX_EFFECT_NAME_SIZE + 1]);
    A_Err (*AEGP_GetEffectMatchName)(AEGP_InstalledEffectKey installed_key,
                                     A_char match_nameZ[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1]);
};

struct AEGP_EffectSuite3 : AEGP_EffectSuite2 {};
