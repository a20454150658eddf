#include "OrvaneGlobalData.h"

#include <map>
#include <string>
#include <vector>

#include "Common/AtomName.h"
#include "orvane/effect/effect_key.h"

namespace Common {

namespace {

// The name the Molecules effect registers under; the host shows it in AEGP messages.
constexpr const char* kRegistrationName = "Error!";

}  // namespace

int initGlobalCommonData(PF_InData* in_data, AEGP_SuiteHandler& suites, GlobalCommonData* record) {
    if (!record) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_PluginID pluginId = 0;
    PF_Err err = suites.UtilitySuite7()->AEGP_RegisterWithAEGP(nullptr, kRegistrationName, &pluginId);
    record->pluginId = pluginId;

    std::vector<std::string> names;
    for (int type = 0; type < kElementTypeCount; ++type) {
        names.emplace_back(getAtomName(type));
        record->installedKeys[type] = 0;
    }
    std::map<std::string, int> keys;
    if (!err) err = Orvane::getEffectKeys(in_data, suites, names, keys);
    for (int type = 0; type < kElementTypeCount; ++type) {
        const auto found = keys.find(names[type]);
        // A separator names no element, whatever effect the host may hold under an empty name.
        if (!names[type].empty() && found != keys.end()) record->installedKeys[type] = found->second;
    }
    return err;
}

}  // namespace Common
