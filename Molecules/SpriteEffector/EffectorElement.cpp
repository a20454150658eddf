/*
 * Answers the host's commands for one effector element, which an EffectorElement record describes.
 * Parameter setup builds the shared frame in order: the "Molecules" group, "Use Birth Position",
 * the element's own rows, "On", then the "Guide" group. UPDATE_PARAMS_UI passes to the element's
 * updateParams. An event goes first to eventFirst, then to the zone handler, then to the element's
 * guide drawing. Arbitrary-data callbacks go to the element's hook. Every other command falls
 * through to runSharedElementCommand with this file's two out-flag words, and the whole dispatch
 * runs inside Orvane::guardCommand.
 */
#include "SpriteEffector/EffectorElement.h"

#include <string>

#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/ZoneParams.h"
#include "orvane/plugin/entry.h"

namespace Common {

namespace {

constexpr A_long kOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
// The assert ties the flag sets to fixed literal words, so adding or dropping any flag stops the
// build until those literals change with it.
static_assert(kOutFlags == 0x06208020 && kOutFlags2 == 0x1480, "the registry record states these words");

// With the group start at 1 and ten molecules, the checkboxes take identifiers 2..11, the
// collapsed end takes 12 and "Use Birth Position" takes 13, so an element's own rows begin at 14.
constexpr int kMoleculesGroup = 1;
constexpr int kMoleculeCount = 10;

PF_Err addFrameStart(PF_InData* in_data) {
    PF_Err err = addParamRow(in_data, groupStart("Molecules"), kMoleculesGroup);
    for (int k = 1; !err && k <= kMoleculeCount; ++k) {
        // Each checkbox is passed the decimal text of k next to its "Molecule " label; the
        // temporary string lasts until the end of this statement.
        err = addParamRow(in_data, checkbox("Molecule ", true, kTwirly), kMoleculesGroup + k, std::to_string(k).c_str());
    }
    if (!err) err = addParamRow(in_data, collapsedEnd(), kMoleculesGroup + kMoleculeCount + 1);
    if (!err) err = addParamRow(in_data, checkbox("Use Birth Position", false, kTwirly), kMoleculesGroup + kMoleculeCount + 2);
    return err;
}

// Every addition stops at the first refusal, so identifiers always match positions; the
// count is declared whatever happened.
PF_Err paramsSetup(const EffectorElement& e, PF_InData* in_data, PF_OutData* out_data) {
    // The rows after "On" are placed relative to it: the "Guide" start at on + 1, the guide rows
    // from guideBase() (on + 2), and their collapsed end right after the last of them.
    const int on = e.onIndex;
    PF_Err err = addFrameStart(in_data);
    if (!err) err = e.addParams(in_data, out_data);
    if (!err) err = addParamRow(in_data, checkbox("On", true, kTwirly), on);
    if (!err) err = addParamRow(in_data, groupStart("Guide"), on + 1);
    if (!err) err = GuiParamsSetup(in_data, e.guideBase());
    if (!err) err = addParamRow(in_data, collapsedEnd(), e.guideBase() + kGuiParamCount);
    // The custom interface is registered only after every row exists, with the windows the element
    // names in guideWindows.
    if (!err) err = registerGuideUi(in_data, e.guideWindows);
    if (!err) err = nameOptionsButton(in_data, out_data);
    out_data->num_params = e.paramCount();
    return err;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(const EffectorElement& e, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    // The element's plugin id is looked up first because updateParams needs it; an element without
    // updateParams still gets the refresh flag.
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (!err && e.updateParams) err = e.updateParams(pluginId, in_data, suites, params);
    return err;
}

PF_Err handleEvent(const EffectorElement& e, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, PF_EventExtra* extra) {
    // A missing event record is refused before any handler runs, because each handler reads it.
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    PF_Err err = e.eventFirst ? e.eventFirst(in_data, out_data, params, output, extra) : PF_Err_NONE;
    // A zoneBase of 0 means the element has no zone group, so the zone handler is skipped;
    // otherwise it is told where the guide rows start.
    if (!err && e.zoneBase) err = ZoneHandleEvent(in_data, out_data, params, output, extra, e.zoneBase, e.guideBase());
    // drawGuide runs only when the zone handler succeeded and isGuideDraw accepts the event.
    if (!err && e.drawGuide && isGuideDraw(extra)) err = e.drawGuide(in_data, out_data, params, extra);
    return err;
}

}  // namespace

// The group start sits one below the first zone member and the end one past the last; for example,
// with zoneBase 34 the "Zone" start takes 33.
PF_Err addZoneGroup(PF_InData* in_data, int zoneBase) {
    PF_Err err = addParamRow(in_data, groupStart("Zone"), zoneBase - 1);
    if (!err) err = ZoneParamsSetup(in_data, zoneBase);
    if (!err) err = addParamRow(in_data, collapsedEnd(), zoneBase + ZoneParam::kCount);
    return err;
}

PF_Err runEffectorCommand(const EffectorElement& e, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                          PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Both host records are checked outside the guard, which itself receives out_data.
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_PARAMS_SETUP: return paramsSetup(e, in_data, out_data);
            case PF_Cmd_UPDATE_PARAMS_UI: return updateParamsUi(e, in_data, out_data, params);
            case PF_Cmd_EVENT:
                return handleEvent(e, in_data, out_data, params, output, static_cast<PF_EventExtra*>(extra));
            case PF_Cmd_ARBITRARY_CALLBACK:
                // An element without an arbitrary-data hook answers these callbacks with no error.
                return e.arbitraryCallback ? e.arbitraryCallback(in_data, out_data, params, output,
                                                                 static_cast<PF_ArbParamsExtra*>(extra))
                                           : PF_Err_NONE;
            default:
                // Setup of the global flags and any other command is shared with the other
                // elements; only the match name and the two flag words differ here.
                return runSharedElementCommand(e.matchName, kOutFlags, kOutFlags2, cmd, in_data, out_data, params,
                                               output, extra);
        }
    });
}

}  // namespace Common
