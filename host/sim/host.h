// One simulated host: its settings, the basic suite it serves, its ledgers
// (suites, handles), fault injection and records, the worker-thread pool and the
// DRAWBOT recorder.
//
// The host's C callbacks that carry no effect reference (handles, suites, Info
// panel, iterate, ...) reach the host through Host::active(): the most recently
// constructed host still alive. Make one host at a time.
//
// Determinism: the same scene gives the same pixels whatever the thread count;
// iterate_generic returns the error of the lowest failing piece.
//
// What the callbacks do with pixels (details in sim/internal/pixel_ops.h):
//   fill           the 8-bit colour converted to the world's depth:
//                  16 bit (v * 32768 + 127) / 255 (integer), float v / 255.0f;
//   copy           rectangles of equal size (no scaling), worlds of one depth;
//   transfer_rect  PF_Xfer_IN_FRONT (normal), PF_Xfer_BEHIND and PF_Xfer_COPY are
//                  composited with straight alpha, opacity (8 bit) and deep opacity
//                  (16 bit, float) honoured; every other mode and any mask is
//                  recorded and refused with PF_Err_BAD_CALLBACK_PARAM.
// Worlds the host makes always start transparent.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host_api.h"
#include "sim/drawbot_recorder.h"
#include "sim/faults.h"
#include "sim/handle_ledger.h"
#include "sim/path_services.h"
#include "sim/project_services.h"
#include "sim/records.h"
#include "sim/suite_registry.h"
#include "sim/thread_pool.h"
#include "sim/world_pool.h"

namespace Sim {

class ThreadPool;
enum class PieceStartOrder;

struct HostSettings {
    int threadCount = 4;                          // AEGP_GetNumThreads and iterate pieces for -1
    PF_SpecVersion apiVersion{13, 28};            // in_data->version
    std::size_t maxAllocation = std::size_t(1) << 30;  // larger handles or worlds fail like an exhausted host
    // Sample calls are logged in Records for tests to inspect. The log grows by one entry per
    // sampled pixel under a lock, so renders and benchmarks turn it off.
    bool logSamples = true;
    // Stream reads are logged in ProjectServices for tests to inspect. A frame whose sprites each read at
    // their own time reads tens of millions of values, so renders turn it off.
    bool logStreamReads = true;
};

class Host {
public:
    explicit Host(HostSettings settings = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* active();

    const HostSettings& settings() const { return settings_; }
    // Takes effect at the next iterate call.
    void setThreadCount(int count);
    // The order in which each thread starts its pieces of a run (default in order); kept across thread counts.
    void setPieceStartOrder(PieceStartOrder order, unsigned seed = 0);
    void setApiVersion(PF_SpecVersion version) { settings_.apiVersion = version; }

    const SPBasicSuite* basicSuite() const;
    SuiteRegistry& suites() { return suites_; }
    HandleLedger& handles() { return handles_; }
    Faults& faults() { return faults_; }
    // Asked between the pieces of a long step (a clear, a read, a write): true once the user's stop has come.
    World::StopCheck userStop() { return [this] { return faults_.abortRaised(); }; }
    Records& records() { return records_; }
    DrawbotRecorder& drawbot() { return drawbot_; }
    // Installed effects, live AEGP references, stream reads and keyframe batches.
    ProjectServices& projectServices() { return project_; }
    // Mask references, checked-out paths, text outlines and segment preparations.
    PathServices& paths() { return paths_; }
    ThreadPool& threads();
    // The worlds the host makes for its own steps; the driver frees the kept buffers at the end of each render.
    WorldPool& worlds() { return worlds_; }

    // AEGP_RegisterWithAEGP: a new plug-in identifier (1, 2, ...), recorded.
    AEGP_PluginID registerPlugin(const std::string& name);
    // What AEGP_ExecuteScript hands back (result and error text).
    void setScriptReply(std::string result, std::string error = {});
    const std::string& scriptResult() const { return scriptResult_; }
    const std::string& scriptError() const { return scriptError_; }

    // Nothing leaked: suites balanced, no live handle, memory handle, block, world,
    // DRAWBOT object, AEGP effect, stream or mask reference, keyframe batch, stream
    // value, path, text outline set or segment preparation, no check-out outstanding. The reasons, one per line, when not.
    bool clean(std::string* why = nullptr);

private:
    HostSettings settings_;
    Records records_;
    Faults faults_;
    SuiteRegistry suites_;
    HandleLedger handles_;
    DrawbotRecorder drawbot_;
    ProjectServices project_;
    PathServices paths_;
    std::unique_ptr<ThreadPool> threads_;
    WorldPool worlds_;
    PieceStartOrder startOrder_{};  // in order
    unsigned startSeed_ = 0;
    AEGP_PluginID nextPluginId_ = 1;
    std::string scriptResult_, scriptError_;
    Host* previous_;
};

}  // namespace Sim
