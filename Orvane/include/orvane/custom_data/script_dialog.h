// Editing a parameter in a script dialog: the script runs, its reply is read from the
// host's memory handle within that handle's size, and the handle is freed.
#pragma once

#include <functional>
#include <string>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Orvane::ScriptDialog {

// Builds the script (after the suites are held), runs it and hands its reply to
// accept when the host reports no error; the first error wins and the UI is asked
// to refresh unless something threw.
PF_Err edit(int pluginId, PF_InData& in_data, PF_OutData& out_data, const std::function<std::string()>& script,
            const std::function<PF_Err(AEGP_SuiteHandler&, const std::string& reply)>& accept);

}  // namespace Orvane::ScriptDialog
