// The commands of the Molecules entry point that need more than a line, the global data
// they share and the parameter list they set up.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "Common/MoleculesParams.h"
#include "OrvaneGlobalData.h"
#include "orvane/plugin/parameter.h"
#include "pf_effect.h"
#include "pf_extras.h"
#include "pf_suites.h"

namespace Molecules {

using GlobalData = Common::GlobalData<kRenderParamCount>;

// A host handle locked through the Handle suite for one scope.
class HandleLock {
public:
    HandleLock(const PF_HandleSuite2* suite, PF_Handle handle);
    ~HandleLock();
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;

    // The locked bytes as a T; null when there is no handle, the lock fails or the
    // handle is too small to hold a T.
    template <typename T>
    T* as() const {
        return size_ >= sizeof(T) ? static_cast<T*>(data_) : nullptr;
    }

private:
    const PF_HandleSuite2* suite_;
    PF_Handle handle_;
    void* data_ = nullptr;
    A_HandleSize size_ = 0;
};

// The plug-in id kept in the global data; PF_Err_INTERNAL_STRUCT_DAMAGED when there is
// none to read.
PF_Err globalPluginId(PF_InData* in_data, AEGP_SuiteHandler& suites, int& pluginId);
// Makes the global data (element keys and rendering definitions) and hands it to the
// host; nothing is left behind on failure.
PF_Err createGlobalData(PF_InData* in_data, PF_OutData* out_data);
// Adds the parameters from the rendering definitions in the global data.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra);
PF_Err smartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);
PF_Err userChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                        PF_UserChangedParamExtra* extra);

// Copies the 98 rendering definitions, in value-number order, into `defs`. The table
// behind it is built once per process.
void copyParamDefs(Orvane::Plugin::ParameterDef* defs);

// Appends parameters 1..126 (identifier = index) from the rendering definitions `defs`,
// registers the custom UI and reports 127 parameters.
PF_Err setupParams(PF_InData* in_data, PF_OutData* out_data, const Orvane::Plugin::ParameterDef* defs);

// Greys out the parameters the current values leave without effect; stops at the first
// failed update and returns its error.
PF_Err updateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);

}  // namespace Molecules
