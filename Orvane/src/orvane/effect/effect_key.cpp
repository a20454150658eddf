/*
 * Looks up the host's keys for installed effects by their match names. A local helper walks the
 * host's installed-effect list once and hands each key and match name to a callback, which can
 * stop the walk early. getEffectKey stops at the first exact match. getEffectKeys resolves a whole
 * list of names in one pass and stops once every name is found. A name that is not found gets key
 * 0, and the first host error ends the walk and is returned.
 */
#include "orvane/effect/effect_key.h"

#include <algorithm>

#include "aegp_effect_suites.h"

namespace Orvane {

namespace {

// Visits the installed effects in the host's order, at most their count; after a
// host error no further host call is made. visit(key, matchName) returns true to
// stop. The first error.
template <typename Visit>
PF_Err walkInstalledEffects(AEGP_SuiteHandler& suites, Visit visit) {
    const AEGP_EffectSuite3* effects = suites.EffectSuite3();
    A_long count = 0;
    PF_Err err = effects->AEGP_GetNumInstalledEffects(&count);
    // The walk starts from key 0, and each step passes the previous key in to get the next one.
    AEGP_InstalledEffectKey key = 0;
    for (A_long i = 0; i < count && !err; ++i) {
        A_char matchName[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1] = {};
        err = effects->AEGP_GetNextInstalledEffect(key, &key);
        if (!err) err = effects->AEGP_GetEffectMatchName(key, matchName);
        // Forces a terminator even if the host filled the buffer to its last byte.
        matchName[AEGP_MAX_EFFECT_MATCH_NAME_SIZE] = '\0';
        if (!err && visit(key, std::string(matchName))) break;
    }
    return err;
}

}  // namespace

PF_Err getEffectKey(PF_InData*, AEGP_SuiteHandler& suites, const char* matchName, int& key) {
    // key stays 0 when nothing matches or when a host error ends the walk before a match.
    key = 0;
    // A null pointer is never dereferenced; it is compared as an empty name instead.
    const std::string wanted = matchName ? matchName : "";
    return walkInstalledEffects(suites, [&](AEGP_InstalledEffectKey current, const std::string& name) {
        if (name != wanted) return false;
        key = current;
        return true;
    });
}

PF_Err getEffectKeys(PF_InData*, AEGP_SuiteHandler& suites, const std::vector<std::string>& matchNames,
                     std::map<std::string, int>& keys) {
    keys.clear();
    std::vector<std::string> stillWanted = matchNames;
    const PF_Err err = walkInstalledEffects(suites, [&](AEGP_InstalledEffectKey current, const std::string& name) {
        // std::remove drops every copy of the name at once, so a repeated request needs only one
        // match. For example, wanted {"A","B","A"} becomes {"B"} when "A" is visited. If no entry
        // equals the name, end stays unchanged.
        const auto end = std::remove(stillWanted.begin(), stillWanted.end(), name);
        if (end == stillWanted.end()) return false;
        stillWanted.erase(end, stillWanted.end());
        keys.emplace(name, current);
        // Once the list is empty, returning true ends the walk without further host calls.
        return stillWanted.empty();
    });
    // Names never seen, including those not reached after an error, are reported with key 0.
    for (const std::string& name : stillWanted) keys.emplace(name, 0);
    return err;
}

}  // namespace Orvane
