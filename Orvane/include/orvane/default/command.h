// The commands every effect answers the same way: about, global setup and
// setdown, and a pass-through smart pre-render and render.
#pragma once

#include <cstdint>

#include "aegp_suites.h"
#include "pf_extras.h"

namespace Orvane::Default {

struct Version {
    int32_t major;
    int32_t minor;
    int32_t bugFix;
    int32_t stage;  // 3 = release
    int32_t build;
};

// The host's packed version word: major in bits 19-21, minor 15-18, bug-fix 11-14,
// stage 9-10, build 0-8; each field masked to its width.
A_u_long packVersion(const Version& version);

// What an element keeps in its global handle.
struct GlobalData {
    AEGP_PluginID pluginId;
};

// First line "<match name>, v<major>.<minor>.<bug-fix>", then "\r" and a line naming
// the year and the maker.
PF_Err About(const char* matchName, const char* year, const Version& version, PF_InData* in_data,
             PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// Reports version and flags, registers with the host and keeps the plug-in
// identifier in a new global handle. The handle is never left behind on failure.
PF_Err GlobalSetup(const Version& version, A_long outFlags, A_long outFlags2, PF_InData* in_data,
                   PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

PF_Err GlobalSetdown(PF_InData* in_data);

// Asks for the input layer as requested and reports its rectangles as the result.
PF_Err PreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra);

// Copies the input layer into the output world.
PF_Err SmartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra);

}  // namespace Orvane::Default
