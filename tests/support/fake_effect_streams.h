// A stand-in for the host's Stream, PF Interface and Effect suites (version 9, 1 and
// 2) over one arbitrary-data parameter, until the simulated host serves them. Like
// the host, a fetched value holds a copy of the parameter's handle; setting it copies
// back. Every live stream, value and effect is counted so tests can check that all
// were disposed; any call can be made to fail.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "aegp_effect_suites.h"
#include "aegp_stream_suite.h"
#include "sim/host.h"

namespace FakeStreams {

struct Store {
    PF_UtilCallbacks* utils = nullptr;  // the handle callbacks the values are made with
    PF_Handle parameter = nullptr;      // the parameter's value
    std::map<std::string, A_Err> failures;
    std::vector<std::string> calls;
    int liveStreams = 0, liveValues = 0, liveEffects = 0;
    PF_ParamIndex index = -1;
    AEGP_LTimeMode timeMode = -1;
    A_Time time{-1, 0};
    bool preExpression = true;
    bool valueWithoutHandle = false;  // fetched values carry no handle (a parameter of another type)

    A_Err call(const std::string& name) {
        calls.push_back(name);
        const auto failure = failures.find(name);
        return failure == failures.end() ? A_Err_NONE : failure->second;
    }
};

inline Store* store = nullptr;

inline AEGP_EffectRefH effectRef() { return reinterpret_cast<AEGP_EffectRefH>(store); }
inline AEGP_StreamRefH streamRef() { return reinterpret_cast<AEGP_StreamRefH>(store); }

inline void copyHandle(PF_Handle from, PF_Handle to) {
    const A_HandleSize size =
        std::min(store->utils->host_get_handle_size(from), store->utils->host_get_handle_size(to));
    std::memcpy(store->utils->host_lock_handle(to), store->utils->host_lock_handle(from), size);
    store->utils->host_unlock_handle(from);
    store->utils->host_unlock_handle(to);
}

inline A_Err newStream(AEGP_PluginID, AEGP_EffectRefH effect, PF_ParamIndex index, AEGP_StreamRefH* stream) {
    if (const A_Err err = store->call("AEGP_GetNewEffectStreamByIndex")) return err;
    if (effect != effectRef()) return A_Err_PARAMETER;
    store->index = index;
    *stream = streamRef();
    ++store->liveStreams;
    return A_Err_NONE;
}

inline A_Err disposeStream(AEGP_StreamRefH) {
    --store->liveStreams;
    return store->call("AEGP_DisposeStream");
}

inline A_Err newValue(AEGP_PluginID, AEGP_StreamRefH, AEGP_LTimeMode mode, const A_Time* time, A_Boolean pre,
                      AEGP_StreamValue2* value) {
    if (const A_Err err = store->call("AEGP_GetNewStreamValue")) return err;
    store->timeMode = mode;
    store->time = *time;
    store->preExpression = pre;
    value->streamH = streamRef();
    value->val.arbH = nullptr;
    if (!store->valueWithoutHandle) {
        value->val.arbH = store->utils->host_new_handle(store->utils->host_get_handle_size(store->parameter));
        copyHandle(store->parameter, value->val.arbH);
    }
    ++store->liveValues;
    return A_Err_NONE;
}

inline A_Err disposeValue(AEGP_StreamValue2* value) {
    if (value->val.arbH) store->utils->host_dispose_handle(value->val.arbH);
    --store->liveValues;
    return store->call("AEGP_DisposeStreamValue");
}

inline A_Err setValue(AEGP_PluginID, AEGP_StreamRefH, AEGP_StreamValue2* value) {
    if (const A_Err err = store->call("AEGP_SetStreamValue")) return err;
    copyHandle(value->val.arbH, store->parameter);
    return A_Err_NONE;
}

inline A_Err newEffect(AEGP_PluginID, PF_ProgPtr, AEGP_EffectRefH* effect) {
    if (const A_Err err = store->call("AEGP_GetNewEffectForEffect")) return err;
    *effect = effectRef();
    ++store->liveEffects;
    return A_Err_NONE;
}

inline A_Err disposeEffect(AEGP_EffectRefH) {
    --store->liveEffects;
    return store->call("AEGP_DisposeEffect");
}

// Only the calls the element runtime makes; the rest stay null.
inline const AEGP_StreamSuite9 kStreamSuite = [] {
    AEGP_StreamSuite9 suite{};
    suite.AEGP_GetNewEffectStreamByIndex = newStream;
    suite.AEGP_DisposeStream = disposeStream;
    suite.AEGP_GetNewStreamValue = newValue;
    suite.AEGP_DisposeStreamValue = disposeValue;
    suite.AEGP_SetStreamValue = setValue;
    return suite;
}();
inline const AEGP_PFInterfaceSuite1 kPFInterfaceSuite = [] {
    AEGP_PFInterfaceSuite1 suite{};
    suite.AEGP_GetNewEffectForEffect = newEffect;
    return suite;
}();
inline const AEGP_EffectSuite2 kEffectSuite = [] {
    AEGP_EffectSuite2 suite{};
    suite.AEGP_DisposeEffect = disposeEffect;
    return suite;
}();

// Serves the three suites from the host for the lifetime of the object.
class Scope {
public:
    Scope(Sim::Host& host, PF_UtilCallbacks* utils, PF_Handle parameter) {
        state.utils = utils;
        state.parameter = parameter;
        store = &state;
        host.suites().add(kAEGPStreamSuite, kAEGPStreamSuiteVersion9, &kStreamSuite);
        host.suites().add(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1, &kPFInterfaceSuite);
        host.suites().add(kAEGPEffectSuite, kAEGPEffectSuiteVersion2, &kEffectSuite);
    }
    ~Scope() { store = nullptr; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    bool allDisposed() const { return state.liveStreams == 0 && state.liveValues == 0 && state.liveEffects == 0; }

    Store state;
};

}  // namespace FakeStreams
