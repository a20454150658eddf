/*
 * Handles the three action popups of the Molecules effect. Each handler first puts its popup back
 * on the question item; that write's error is then held and passed to inUndoGroup, so a failed
 * reset means no undo group opens and no work runs. addElements applies new effects by installed
 * key and moves them into place. changeMoleculeId rewrites the molecule ID of matching elements on
 * one layer. bakeMolecules copies the render values into a host handle and runs a command-mode App
 * inside the group.
 */
#include "App/ElementPopups.h"

#include "App/App.h"
#include "Atom/Atom.h"
#include "aegp_effect_suites.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/plugin/parameter.h"
#include "orvane/stream/stream.h"
#include "orvane/utility/first_error.h"
#include "orvane/utility/host_handle.h"

namespace Molecules {

namespace {

// Popups are one-based, and item 1 is the question item that names no choice.
constexpr double kQuestionItem = 1.0;
// On a newly applied element, parameter 1 holds its molecule ID.
constexpr int kElementMoleculeIdParam = 1;

A_Time nowOf(const PF_InData* in_data) { return A_Time{in_data->current_time, in_data->time_scale}; }

// The chosen item of a popup of the calling effect; 0 when the host gave none.
int popupItem(PF_ParamDef* params[], int index) {
    // A null array or entry reads as item 0. In addElements that gives a count of -1, so the loop
    // does not run, and a kind of -1, so the key is 0.
    return params && params[index] ? params[index]->u.pd.value : 0;
}

// Writes value into parameter index of effect at the command's time.
PF_Err writeValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int index,
                  double value) {
    Orvane::Stream<double> stream(pluginId, in_data, suites);
    const PF_Err err = stream.init(effect, index);
    return err ? err : stream.setValue(nowOf(in_data), AEGP_LTimeMode_LayerTime, value);
}

// Puts the calling effect's popup back on its question.
PF_Err resetPopup(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int index) {
    Orvane::EffectHandle self(pluginId, in_data, suites);
    const PF_Err err = self.init();
    return err ? err : writeValue(pluginId, in_data, suites, self.get(), index, kQuestionItem);
}

bool carriesMoleculeId(int kind) { return Common::getCommonParamIndex(kind) > 0; }

// Runs work inside an undo group, which opens only while no error is held and is closed
// whatever work returns.
template <typename Work>
PF_Err inUndoGroup(AEGP_SuiteHandler& suites, const char* name, PF_Err err, Work work) {
    if (err) return err;
    const AEGP_UtilitySuite11* utility = suites.UtilitySuite11();
    if ((err = utility->AEGP_StartUndoGroup(name))) return err;
    err = work();
    // The group is closed whenever it was opened; the work's error wins over the close's error.
    return Orvane::firstError(err, utility->AEGP_EndUndoGroup());
}

}  // namespace

PF_Err addElements(int pluginId, const GlobalData& globals, PF_InData* in_data, PF_ParamDef* params[]) {
    // Item n asks for n - 1 elements: item 4 adds 3, and the question item adds none.
    const int count = popupItem(params, kParamAddElements) - 1;
    const double moleculeId = popupItem(params, kParamMoleculeId);
    const int kind = popupItem(params, kParamAtomType) - 1;
    AEGP_SuiteHandler suites(in_data->pica_basicP);

    // The reset runs even when nothing will be added, so the popup always returns to its question.
    const PF_Err reset = resetPopup(pluginId, in_data, suites, kParamAddElements);
    const int key = kind >= 0 && kind < Common::kElementTypeCount ? globals.common.installedKeys[kind] : 0;
    // With no installed effect for this kind, nothing is added and no undo group is opened.
    if (key == 0) return reset;
    return inUndoGroup(suites, kUndoAdd, reset, [&]() -> PF_Err {
        Orvane::EffectHandle self(pluginId, in_data, suites);
        int index = -1;
        PF_Err err = self.init();
        // index is the calling effect's stack position. With Molecules at 2, the first element is
        // reordered to 2 and the second to 3, which pushes Molecules down each time.
        if (!err) err = self.getIndex(index);
        for (int i = 0; i < count; ++i) {
            Orvane::EffectHandle added(pluginId, in_data, suites);
            if (!err) err = added.apply(key);
            if (!err && carriesMoleculeId(kind)) {
                err = writeValue(pluginId, in_data, suites, added.get(), kElementMoleculeIdParam, moleculeId);
            }
            // Each new element goes directly below the one before, above Molecules.
            if (!err) err = added.reorder(index++);
            // dispose runs even after an error, so every handle is released; its own error counts
            // only when none is held.
            err = Orvane::firstError(err, added.dispose());
        }
        return err;
    });
}

PF_Err changeMoleculeId(int pluginId, const GlobalData& globals, PF_InData* in_data, AEGP_LayerH layer,
                        PF_ParamDef* params[]) {
    const int item = popupItem(params, kParamChangeMoleculeId);
    // The map holds keys only for installed kinds, so key 0 from a failed init never matches.
    const Common::App::KindMap kinds = Common::App::kindMapOf(&globals.common);
    AEGP_SuiteHandler suites(in_data->pica_basicP);

    const PF_Err reset = resetPopup(pluginId, in_data, suites, kParamChangeMoleculeId);
    return inUndoGroup(suites, kUndoChangeMoleculeId, reset, [&]() -> PF_Err {
        // The question item names no molecule: nothing is written.
        if (item <= 1) return PF_Err_NONE;
        A_long effectCount = 0;
        // If the count fails it stays 0, and the loop does nothing.
        PF_Err err = suites.EffectSuite3()->AEGP_GetLayerNumEffects(layer, &effectCount);
        for (A_long i = 0; i < effectCount; ++i) {
            Orvane::EffectHandle effect(pluginId, in_data, suites);
            int key = 0;
            if (!err) err = effect.init(layer, int(i));
            if (!err) err = effect.getKey(key);
            const auto found = kinds.find(key);
            if (!err && found != kinds.end() && carriesMoleculeId(found->second)) {
                // The ID index comes from the element's kind; item c is written as c - 1.
                err = writeValue(pluginId, in_data, suites, effect.get(), Common::getCommonParamIndex(found->second),
                                 double(item - 1));
            }
            err = Orvane::firstError(err, effect.dispose());
        }
        return err;
    });
}

PF_Err bakeMolecules(GlobalData& globals, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                     PF_UserChangedParamExtra* extra) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = suites.HandleSuite2();
    // The values live in a host handle sized for kRenderParamCount entries and stay locked for
    // this call.
    Orvane::HostHandle valuesHandle(handles, sizeof(Orvane::Plugin::ParameterValue) * kRenderParamCount);
    const HandleLock lockedValues(handles, valuesHandle.get());
    auto* values = lockedValues.as<Orvane::Plugin::ParameterValue[kRenderParamCount]>();
    if (!values) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const PF_Err copied = Orvane::Plugin::copyParams(params, globals.params, kRenderParamCount, *values);
    // app is built after lockedValues, so it is destroyed first and never outlives the locked
    // values it refers to.
    Common::App app(&globals.common, in_data, out_data, extra, *values);
    // When copying failed, the held error stops execute and no group is opened.
    return inUndoGroup(suites, kUndoBake, copied, [&] { return app.execute(); });
}

}  // namespace Molecules
