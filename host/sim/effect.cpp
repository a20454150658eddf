/*
 * Sends every entry-point call through one function. That function copies the type's global data
 * in, turns escaping exceptions into an error and appends a command record under the records
 * mutex. Global setup and setdown build on it to manage the type's global data, and setupMismatch
 * compares what global setup reported with the registry record.
 */
#include "sim/effect.h"

#include <cstdio>
#include <cstring>

#include "sim/command_scope.h"
#include "sim/host.h"

namespace Sim {

namespace {

void note(Host& host, const std::string& message) {
    std::lock_guard<std::mutex> lock(host.records().mutex);
    host.records().hostMessages.push_back(message);
}

std::string hex(A_u_long v) {
    // Holds 0x, up to eight hex digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(v));
    return text;
}

}  // namespace

std::string setupMismatch(const EffectType& type, const PF_OutData& reported) {
    struct Word {
        const char* what;
        A_u_long reported, recorded;
    };
    // The words are compared in this order, and only the first difference is returned. Example:
    // version reported 0x10, recorded 0x20 gives "global setup reports version 0x10 but its record
    // says 0x20".
    const Word words[] = {{"version", reported.my_version, type.version},
                          {"out flags", static_cast<A_u_long>(reported.out_flags), static_cast<A_u_long>(type.outFlags)},
                          {"out flags 2", static_cast<A_u_long>(reported.out_flags2), static_cast<A_u_long>(type.outFlags2)}};
    for (const Word& w : words) {
        if (w.reported != w.recorded) {
            return std::string("global setup reports ") + w.what + " " + hex(w.reported) + " but its record says " +
                   hex(w.recorded);
        }
    }
    return {};
}

std::string shownMessage(const PF_OutData& out) {
    if (!(out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE)) return {};
    return std::string(out.return_msg, strnlen(out.return_msg, sizeof out.return_msg));
}

PF_Err sendCommand(CommandScope& scope, PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra) {
    Host& host = scope.host();
    const EffectType* type = scope.effect().type();
    if (!type || !type->entry) {
        note(host, "command " + std::to_string(cmd) + " sent to an effect without an entry point");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    PF_InData* in = scope.inData();
    PF_OutData* out = scope.outData();
    // Each command sees the global data stored by the last successful global setup.
    in->global_data = type->globalData;
    PF_Err err;
    try {
        err = type->entry(cmd, in, out, params, output, extra);
    } catch (...) {
        std::lock_guard<std::mutex> lock(host.records().mutex);
        ++host.records().escapedExceptions;
        err = PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    // Only a successful pre-render sent with the scope's own extra is checked.
    if (cmd == PF_Cmd_SMART_PRE_RENDER && err == PF_Err_NONE && extra == scope.preRenderExtra()) {
        scope.checkPreRenderOutput();
    }
    // Failures are recorded too. strnlen keeps an unterminated message inside the buffer.
    const std::string message(out->return_msg, strnlen(out->return_msg, sizeof out->return_msg));
    std::lock_guard<std::mutex> lock(host.records().mutex);
    host.records().commands.push_back({type->matchName, cmd, err, message, out->out_flags});
    return err;
}

PF_Err globalSetup(Host& host, EffectType& type, PF_OutData* reported) {
    EffectInstance instance(&type);
    CommandScope scope(host, &instance);
    const PF_Err err = sendCommand(scope, PF_Cmd_GLOBAL_SETUP);
    // The out data is copied whatever the result.
    if (reported) *reported = *scope.outData();
    if (err == PF_Err_NONE) {
        type.globalData = scope.outData()->global_data;
    } else if (scope.outData()->global_data) {
        note(host, type.matchName + ": global setup failed but handed back global data");
    }
    return err;
}

PF_Err globalSetdown(Host& host, EffectType& type) {
    EffectInstance instance(&type);
    CommandScope scope(host, &instance);
    const PF_Err err = sendCommand(scope, PF_Cmd_GLOBAL_SETDOWN);
    // The global data is forgotten even when setdown fails.
    type.globalData = nullptr;
    return err;
}

}  // namespace Sim
