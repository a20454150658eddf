// User-interface suites: "PF Param Utils Suite" 2 (parameter UI updates, applied
// to the stored definition's ui_flags), "PF AE Adv App Suite" 2 (Info-panel text),
// "PF Effect Custom UI Suite" 1 (the DRAWBOT drawing reference) and "PF Effect UI
// Suite" 1 (the options button's name, kept on the effect instance).
#include <cstring>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// Only ui_flags is copied into the stored definition; the name and the flags go into the record as
// well.
PF_Err updateParamUI(PF_ProgPtr effectRef, PF_ParamIndex index, const PF_ParamDef* def) {
    CommandScope* scope = CommandScope::of(effectRef);
    // A missing command scope or definition is rejected before any injected fault is consulted.
    if (!scope || !def) return PF_Err_BAD_CALLBACK_PARAM;
    Host& host = scope->host();
    // An injected fault returns before anything changes, so the stored flags and the record both
    // stay as they were.
    if (auto err = host.faults().onCall(Call::UpdateParamUI)) return *err;
    auto& params = scope->effect().params();
    // The index must name an existing parameter of this effect; -1 or params.size() fails with
    // PF_Err_INVALID_INDEX.
    if (index < 0 || index >= static_cast<PF_ParamIndex>(params.size())) return PF_Err_INVALID_INDEX;
    params[index].def.ui_flags = def->ui_flags;
    // The definition is written before the lock is taken; only the shared record list is appended
    // under the records mutex.
    std::lock_guard<std::mutex> lock(host.records().mutex);
    // strnlen stops at the end of the name array, so a name without a terminator is cut there
    // rather than read past.
    host.records().paramUiUpdates.push_back(
        {scope->effect().matchName(), index, def->ui_flags, std::string(def->name, strnlen(def->name, sizeof def->name))});
    return PF_Err_NONE;
}

// Records one Info-panel message as its lines; the two- and three-line entry points differ only in
// how many lines they pass.
PF_Err infoText(std::vector<std::string> lines) {
    Host* host = Host::active();
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::InfoDrawText)) return *err;
    std::lock_guard<std::mutex> lock(host->records().mutex);
    host->records().infoText.push_back(std::move(lines));
    return PF_Err_NONE;
}

// A null line becomes an empty string rather than being dropped, so a record keeps two or three
// entries.
std::string line(const A_char* text) { return text ? text : ""; }

PF_Err infoDrawText(const A_char* line1, const A_char* line2) { return infoText({line(line1), line(line2)}); }

PF_Err infoDrawText3(const A_char* line1, const A_char* line2, const A_char* line3) {
    return infoText({line(line1), line(line2), line(line3)});
}

PF_Err getDrawingReference(const PF_ContextH context, _DRAWBOT_DrawRef** reference) {
    Host* host = Host::active();
    if (!host || !context || !reference) return PF_Err_BAD_CALLBACK_PARAM;
    *reference = nullptr;
    // The output was nulled above, so an injected fault returns with a null reference rather than
    // the caller's old value.
    if (auto err = host->faults().onCall(Call::GetDrawingReference)) return *err;
    *reference = host->drawbot().drawRef();
    return PF_Err_NONE;
}

PF_Err setOptionsButtonName(PF_ProgPtr effectRef, const A_char* name) {
    CommandScope* scope = CommandScope::of(effectRef);
    if (!scope || !name) return PF_Err_BAD_CALLBACK_PARAM;
    // This fault is looked up by the call's name string rather than a Call value.
    if (auto err = scope->host().faults().onCall("PF_SetOptionsButtonName")) return *err;
    scope->effect().optionsButtonName = name;
    return PF_Err_NONE;
}

// The functions have internal linkage and are reached only through these tables.
const PF_ParamUtilsSuite2 kParamUtilsSuite2 = {updateParamUI};
const PF_AdvAppSuite2 kAdvAppSuite2 = {infoDrawText, infoDrawText3};
const PF_EffectCustomUISuite1 kCustomUISuite1 = {getDrawingReference};
const PF_EffectUISuite1 kEffectUISuite1 = {setOptionsButtonName};

}  // namespace

// Each suite is registered under a single version.
void addUiSuites(SuiteRegistry& registry) {
    registry.add(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion2, &kParamUtilsSuite2);
    registry.add(kPFAdvAppSuite, kPFAdvAppSuiteVersion2, &kAdvAppSuite2);
    registry.add(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1, &kCustomUISuite1);
    registry.add(kPFEffectUISuite, kPFEffectUISuiteVersion1, &kEffectUISuite1);
}

}  // namespace Sim
