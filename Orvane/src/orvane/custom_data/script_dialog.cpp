/*
 * Runs a generated script through the AEGP utility suite and copies the reply out of the returned
 * memory handle. The reply goes to the accept callback only when both running and reading
 * succeeded. The reply handle is freed even when reading it fails, and the UI is flagged for
 * refresh on every return.
 */
#include "orvane/custom_data/script_dialog.h"

#include <cstring>

#include "aegp_suites.h"

namespace Orvane::ScriptDialog {

namespace {

PF_Err takeReply(const AEGP_MemorySuite1& memory, AEGP_MemHandle handle, std::string* reply) {
    if (!handle) return PF_Err_NONE;
    AEGP_MemSize size = 0;
    void* bytes = nullptr;
    PF_Err err = memory.AEGP_GetMemHandleSize(handle, &size);
    if (!err) err = memory.AEGP_LockMemHandle(handle, &bytes);
    if (!err) {
        // The reply ends at the first zero byte or at the handle size, so a buffer without a
        // terminator is not read past its end.
        if (bytes) reply->assign(static_cast<const char*>(bytes), strnlen(static_cast<const char*>(bytes), size));
        err = memory.AEGP_UnlockMemHandle(handle);
    }
    const PF_Err freeErr = memory.AEGP_FreeMemHandle(handle);
    // A size, lock or unlock error wins over a free error.
    return err ? err : freeErr;
}

}  // namespace

PF_Err edit(int pluginId, PF_InData& in_data, PF_OutData& out_data, const std::function<std::string()>& script,
            const std::function<PF_Err(AEGP_SuiteHandler&, const std::string& reply)>& accept) {
    AEGP_SuiteHandler suites(in_data.pica_basicP);
    const AEGP_UtilitySuite11* utility = suites.UtilitySuite11();
    const AEGP_MemorySuite1* memory = suites.MemorySuite1();
    const std::string source = script();

    AEGP_MemHandle replyHandle = nullptr;
    std::string reply;
    PF_Err err = utility->AEGP_ExecuteScript(pluginId, source.c_str(), false, &replyHandle, nullptr);
    // The reply is taken even after a script error, so its handle is always freed.
    const PF_Err replyErr = takeReply(*memory, replyHandle, &reply);
    if (!err) err = replyErr;
    if (!err) err = accept(suites, reply);
    out_data.out_flags |= PF_OutFlag_REFRESH_UI;
    return err;
}

}  // namespace Orvane::ScriptDialog
