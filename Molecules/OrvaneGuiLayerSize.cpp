/*
 * Finds the pixel size of a layer chosen in one of the Molecules effect's layer or map slots. The
 * effect's own layer comes from the effect reference. Its effect stack is scanned for the first
 * active Molecules effect, and the chosen layer identifier is read from that effect's slot
 * parameter at the current time. The identifier is then resolved in the same composition, and the
 * chosen layer's source item, or else the composition, gives the width and height. Both public
 * functions share this path and differ only in the first index of their slot group.
 */
#include <new>

#include "Common/MoleculesParams.h"
#include "OrvaneGui.h"
#include "aegp_comp_suite.h"
#include "aegp_effect_suites.h"
#include "aegp_item_suite.h"
#include "aegp_layer_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/effect/effect_key.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

// The layer identifier in parameter `index` of the first active Molecules effect on the
// layer; 0 when no layer is chosen there or there is no such effect.
PF_Err chosenLayerId(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer, int index,
                     int& id) {
    // Set first so that every early return reports no layer chosen.
    id = 0;
    int moleculesKey = 0;
    PF_Err err = Orvane::getEffectKey(in_data, suites, Molecules::getPluginName(), moleculesKey);
    A_long count = 0;
    // When the Molecules key cannot be resolved, err is set and the loop never runs.
    if (!err) err = suites.EffectSuite3()->AEGP_GetLayerNumEffects(layer, &count);
    // An error on any effect ends the loop through the !err test, even after continue, and is
    // returned.
    for (A_long i = 0; !err && i < count; ++i) {
        Orvane::EffectHandle effect(pluginId, in_data, suites);
        int flags = 0, key = 0;
        err = effect.init(layer, static_cast<int>(i));
        if (!err) err = effect.getEffectFlags(flags);
        // Inactive effects keep key 0 and are skipped like foreign ones. The test against 0 also
        // stops an unresolved moleculesKey of 0 from matching.
        if (!err && (flags & AEGP_EffectFlags_ACTIVE)) err = effect.getKey(key);
        if (err || key == 0 || key != moleculesKey) continue;
        Orvane::Stream<int> chosen(pluginId, in_data, suites);
        err = chosen.init(effect.get(), index);
        const A_Time now{in_data->current_time, in_data->time_scale};
        if (!err) err = chosen.getValue(now, AEGP_LTimeMode_LayerTime, false, &id);
        // Only the first matching effect is read, whether or not the read succeeded.
        break;
    }
    return err;
}

// The size of the layer with the identifier in the composition of ownLayer: its source
// item's, or the composition's when it has none. Empty when no layer has the identifier
// (a choice left over from a deleted layer).
PF_Err layerSize(AEGP_SuiteHandler& suites, AEGP_LayerH ownLayer, int id, std::optional<Orvane::Vector2<int>>& size) {
    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    AEGP_CompH comp = nullptr;
    AEGP_LayerH chosen = nullptr;
    AEGP_ItemH item = nullptr;
    PF_Err err = layers->AEGP_GetLayerParentComp(ownLayer, &comp);
    if (!err) err = layers->AEGP_GetLayerFromLayerID(comp, static_cast<AEGP_LayerIDVal>(id), &chosen);
    // An identifier with no layer, or a failed lookup, returns before size is touched, so the
    // caller's empty value stands.
    if (err || !chosen) return err;
    err = layers->AEGP_GetLayerSourceItem(chosen, &item);
    // A layer without a source item takes the dimensions of its composition.
    if (!err && !item) err = suites.CompSuite15()->AEGP_GetItemFromComp(comp, &item);
    A_long width = 0, height = 0;
    if (!err) err = suites.ItemSuite13()->AEGP_GetItemDimensions(item, &width, &height);
    size = Orvane::Vector2<int>(width, height);
    return err;
}

PF_Err chosenSize(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int firstIndex, int n,
                  std::optional<Orvane::Vector2<int>>& size) {
    size.reset();
    // The slot is checked before in_data, so a bad n gives PF_Err_INVALID_INDEX even with null
    // in_data.
    if (n < 0 || n >= Molecules::kSlotCount) return PF_Err_INVALID_INDEX;
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    try {
        AEGP_LayerH layer = nullptr;
        int id = 0;
        PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &layer);
        // The slot parameter is firstIndex + n; for example, n = 2 reads the group's third slot.
        if (!err) err = chosenLayerId(pluginId, in_data, suites, layer, firstIndex + n, id);
        if (err || id == 0) return err;
        err = layerSize(suites, layer, id, size);
        // A failure after a layer was found chosen yields (0, 0) rather than empty, which keeps it
        // apart from "nothing chosen".
        if (err) size = Orvane::Vector2<int>(0, 0);
        return err;
    } catch (const std::bad_alloc&) {
        // Any std::bad_alloc raised above leaves size empty and maps to the host's out-of-memory
        // code.
        size.reset();
        return PF_Err_OUT_OF_MEMORY;
    }
}

}  // namespace

PF_Err getMoleculesLayerSize(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int n,
                             std::optional<Orvane::Vector2<int>>& size) {
    return chosenSize(pluginId, in_data, suites, Molecules::kParamLayer1, n, size);
}

PF_Err getMoleculesMapSize(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int n,
                           std::optional<Orvane::Vector2<int>>& size) {
    return chosenSize(pluginId, in_data, suites, Molecules::kParamMap1, n, size);
}

}  // namespace Common
