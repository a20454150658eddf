// "AEGP Utility Suite" 7 and 11 (one table layout): registration, undo groups (which
// sim/undo.h can take back) and script execution, all recorded. A script's reply is what the test set with
// Host::setScriptReply; both reply handles are made whenever asked for and belong
// to the caller, and a non-empty error text makes the call fail.
#include <cstring>

#include "sim/host.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

A_Err registerWithAEGP(AEGP_GlobalRefcon, const A_char* name, AEGP_PluginID* id) {
    Host* host = Host::active();
    if (!host || !id) return A_Err_PARAMETER;
    if (auto err = host->faults().onCall(Call::Register)) return *err;
    *id = host->registerPlugin(name ? name : "");
    return A_Err_NONE;
}

A_Err startUndoGroup(const A_char* name) {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    std::lock_guard<std::mutex> lock(host->records().mutex);
    host->records().undoGroups.push_back(name ? name : "");
    host->records().openGroups.push_back(static_cast<int>(host->records().undoGroups.size()) - 1);
    ++host->records().openUndoGroups;
    return A_Err_NONE;
}

A_Err endUndoGroup() {
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    std::lock_guard<std::mutex> lock(host->records().mutex);
    if (host->records().openUndoGroups == 0) {
        host->records().hostMessages.push_back("end of an undo group that was not started");
        return A_Err_GENERIC;
    }
    --host->records().openUndoGroups;
    host->records().openGroups.pop_back();
    return A_Err_NONE;
}

AEGP_MemHandle textHandle(Host& host, const std::string& text) {
    AEGP_MemHandle h = host.handles().newMemHandle(static_cast<AEGP_MemSize>(text.size() + 1), true,
                                                   host.settings().maxAllocation);
    if (!h) return nullptr;
    void* p = host.handles().lockMem(h);
    std::memcpy(p, text.c_str(), text.size() + 1);
    host.handles().unlockMem(h);
    return h;
}

A_Err executeScript(AEGP_PluginID, const A_char* script, A_Boolean, AEGP_MemHandle* result, AEGP_MemHandle* error) {
    if (result) *result = nullptr;
    if (error) *error = nullptr;
    Host* host = Host::active();
    if (!host || !script) return A_Err_PARAMETER;
    {
        std::lock_guard<std::mutex> lock(host->records().mutex);
        host->records().scripts.push_back(script);
    }
    if (auto err = host->faults().onCall(Call::ExecuteScript)) return *err;
    if (result && !(*result = textHandle(*host, host->scriptResult()))) return A_Err_ALLOC;
    if (error && !(*error = textHandle(*host, host->scriptError()))) return A_Err_ALLOC;
    return host->scriptError().empty() ? A_Err_NONE : A_Err_GENERIC;
}

const AEGP_UtilitySuite7 kUtilitySuite = {registerWithAEGP, startUndoGroup, endUndoGroup, executeScript};

}  // namespace

void addUtilitySuites(SuiteRegistry& registry) {
    registry.add(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion7, &kUtilitySuite);
    registry.add(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion11, &kUtilitySuite);
}

}  // namespace Sim
