// The global data of the Molecules effect: the AEGP plug-in id and the installed key
// of every element type, found once at global setup, followed by the definitions of the
// effect's rendering parameters. Lives in a host handle: plain data only.
#pragma once

#include <type_traits>

#include "AEGP_SuiteHandler.h"
#include "orvane/plugin/parameter.h"
#include "pf_effect.h"

namespace Common {

// The items of the "Atom Type" popup, separators included (element type = value - 1).
inline constexpr int kElementTypeCount = 29;

struct GlobalCommonData {
    int pluginId;
    // By element type; 0 when the host has no such effect, and for the separators.
    int installedKeys[kElementTypeCount];
};

template <int N>
struct GlobalData {
    GlobalCommonData common;
    Orvane::Plugin::ParameterDef params[N];
};

static_assert(std::is_trivially_copyable_v<GlobalCommonData> && std::is_standard_layout_v<GlobalCommonData>,
              "kept in host handle memory");

// Registers with the host and looks up the installed key of each element type by its
// match name. On a failed registration every key is 0; a failed lookup keeps the keys
// found before it. Returns the first error; a null record gives PF_Err_BAD_CALLBACK_PARAM.
int initGlobalCommonData(PF_InData* in_data, AEGP_SuiteHandler& suites, GlobalCommonData* record);

}  // namespace Common
