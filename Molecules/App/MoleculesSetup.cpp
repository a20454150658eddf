// Global data and parameter setup of the Molecules effect.
#include "AEGP_SuiteHandler.h"
#include "App/MoleculesCommands.h"
#include "orvane/utility/host_handle.h"

namespace Molecules {

// A null handle is never locked, and the size is read only when the lock yields memory.
HandleLock::HandleLock(const PF_HandleSuite2* suite, PF_Handle handle) : suite_(suite), handle_(handle) {
    if (!handle_) return;
    data_ = suite_->host_lock_handle(handle_);
    if (data_) size_ = suite_->host_get_handle_size(handle_);
}

// This unlocks only what the constructor actually locked, so a skipped or failed lock is never
// unlocked.
HandleLock::~HandleLock() {
    if (data_) suite_->host_unlock_handle(handle_);
}

// This copies the plugin id out while the global data is locked; the lock ends with `locked`.
// Missing global data reports structure damage and leaves pluginId untouched.
PF_Err globalPluginId(PF_InData* in_data, AEGP_SuiteHandler& suites, int& pluginId) {
    const HandleLock locked(suites.HandleSuite2(), in_data->global_data);
    const GlobalData* globals = locked.as<GlobalData>();
    if (!globals) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    pluginId = globals->common.pluginId;
    return PF_Err_NONE;
}

PF_Err createGlobalData(PF_InData* in_data, PF_OutData* out_data) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    Orvane::HostHandle handle(suites.HandleSuite2(), sizeof(GlobalData));
    const HandleLock locked(suites.HandleSuite2(), handle.get());
    GlobalData* globals = locked.as<GlobalData>();
    // Without memory there is nothing to hand over; the handle, if any, goes with `handle`.
    if (!globals) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    const PF_Err err = Common::initGlobalCommonData(in_data, suites, &globals->common);
    copyParamDefs(globals->params);
    // The parameter definitions are copied whatever happened, but the handle reaches the host only
    // when the common set-up succeeded.
    if (!err) out_data->global_data = handle.release();
    return err;
}

// Parameters are set up from the definitions stored in global data by createGlobalData, so that
// command must have run first.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const HandleLock locked(suites.HandleSuite2(), in_data->global_data);
    const GlobalData* globals = locked.as<GlobalData>();
    if (!globals) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    return setupParams(in_data, out_data, globals->params);
}

}  // namespace Molecules
