// Fault injection: tests tell the host which suite to refuse, which callback call
// to fail, when the user cancels, or to fail calls at random (sim/random_faults.h).
// Every callback of the host counts its calls here under the name of its field in
// the host's table (see Sim::Call). The per-pixel sample call is counted without the
// lock while no call plan and no random mode is on; arm those between renders.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pf_effect.h"
#include "sim/random_faults.h"
#include "sim/sharded_count.h"

namespace Sim {

// Names of the host callbacks that count calls and can be made to fail.
namespace Call {
inline constexpr std::string_view NewHandle = "host_new_handle";        // fails by giving null
inline constexpr std::string_view LockHandle = "host_lock_handle";      // fails by giving null
inline constexpr std::string_view ResizeHandle = "host_resize_handle";
inline constexpr std::string_view NewMemHandle = "AEGP_NewMemHandle";
inline constexpr std::string_view LockMemHandle = "AEGP_LockMemHandle";
inline constexpr std::string_view Register = "AEGP_RegisterWithAEGP";
inline constexpr std::string_view ExecuteScript = "AEGP_ExecuteScript";
inline constexpr std::string_view AddParam = "add_param";
inline constexpr std::string_view CheckoutParam = "checkout_param";
inline constexpr std::string_view Copy = "copy";
inline constexpr std::string_view Fill = "fill";
inline constexpr std::string_view TransferRect = "transfer_rect";
inline constexpr std::string_view NewWorld = "new_world";               // World suite 1 and 2
inline constexpr std::string_view GetPixelFormat = "PF_GetPixelFormat";
inline constexpr std::string_view UpdateParamUI = "PF_UpdateParamUI";
inline constexpr std::string_view InfoDrawText = "PF_InfoDrawText";    // both Info-panel forms
inline constexpr std::string_view IterateGeneric = "iterate_generic";
inline constexpr std::string_view Sample = "sample";                    // nn, subpixel and area, every depth
inline constexpr std::string_view CheckoutLayer = "checkout_layer";
inline constexpr std::string_view CheckoutLayerPixels = "checkout_layer_pixels";
inline constexpr std::string_view CheckoutOutput = "checkout_output";
inline constexpr std::string_view GetDrawingReference = "PF_GetDrawingReference";
// DRAWBOT supplier calls (error injection on the supplier).
inline constexpr std::string_view NewPen = "NewPen";
inline constexpr std::string_view NewBrush = "NewBrush";
inline constexpr std::string_view NewDefaultFont = "NewDefaultFont";
inline constexpr std::string_view NewPath = "NewPath";
inline constexpr std::string_view RetainObject = "RetainObject";
inline constexpr std::string_view ReleaseObject = "ReleaseObject";
inline constexpr std::string_view GetDefaultFontSize = "GetDefaultFontSize";
inline constexpr std::string_view SupportsText = "SupportsText";
// AEGP project suites (effects, layers, streams, keyframes): every call counts under
// its own function name; these are the ones tests fail most.
inline constexpr std::string_view GetNewEffectForEffect = "AEGP_GetNewEffectForEffect";
inline constexpr std::string_view DisposeEffect = "AEGP_DisposeEffect";
inline constexpr std::string_view GetNewEffectStreamByIndex = "AEGP_GetNewEffectStreamByIndex";
inline constexpr std::string_view DisposeStream = "AEGP_DisposeStream";
inline constexpr std::string_view IsStreamTimevarying = "AEGP_IsStreamTimevarying";  // the constancy query
inline constexpr std::string_view GetNewStreamValue = "AEGP_GetNewStreamValue";      // the value fetch
inline constexpr std::string_view SetStreamValue = "AEGP_SetStreamValue";
inline constexpr std::string_view StartAddKeyframes = "AEGP_StartAddKeyframes";
inline constexpr std::string_view AddKeyframes = "AEGP_AddKeyframes";
inline constexpr std::string_view SetAddKeyframe = "AEGP_SetAddKeyframe";
inline constexpr std::string_view EndAddKeyframes = "AEGP_EndAddKeyframes";
}  // namespace Call

// One call the random mode failed: its site, the site's call number and the error.
struct InjectedFault {
    std::string site;
    std::uint64_t call;
    PF_Err err;
    bool operator==(const InjectedFault& o) const { return site == o.site && call == o.call && err == o.err; }
};

class Faults {
public:
    // Acquiring this suite fails until allowed again.
    void refuseSuite(std::string name, int version);
    void allowSuite(const std::string& name, int version);
    bool suiteRefused(const std::string& name, int version) const;
    // Used by the suite registry: refused, or failed by the random mode.
    bool acquisitionFails(const std::string& name, int version);

    // The nth call of the callback from now on (1 = the next one) fails with err;
    // callbacks that return pointers fail by returning null.
    void failCall(std::string_view callback, int nth = 1, PF_Err err = PF_Err_INTERNAL_STRUCT_DAMAGED);
    // Every call of the callback fails until cleared.
    void failAllCalls(std::string_view callback, PF_Err err = PF_Err_INTERNAL_STRUCT_DAMAGED);
    void clearCallFaults(std::string_view callback);

    // From now on every call and suite acquisition that takes part fails with
    // probability rate (0..1), reproducibly from the seed; counting starts afresh.
    void injectRandomFaults(double rate, std::uint64_t seed);
    void stopRandomFaults();
    // The calls the random mode failed, in the order they failed.
    std::vector<InjectedFault> injectedFaults() const;

    // PF_GetPixelFormat reports PF_PixelFormat_INVALID (with no error) while on.
    void reportUnknownPixelFormat(bool on = true) { unknownPixelFormat_ = on; }
    bool unknownPixelFormat() const { return unknownPixelFormat_; }

    // The abort callback returns PF_Interrupt_CANCEL from poll number afterPolls + 1 on: the user's stop comes
    // with that poll.
    void triggerAbort(int afterPolls = 0);
    // The user's stop comes now (Ctrl-C, a time limit): every poll from now on cancels, and so does the host's own
    // check between its steps.
    void raiseAbort();
    // The user's stop comes with the nth call of the callback from now on (1 = the next one), before the call does
    // its work, which then finds the stop raised.
    void raiseAbortAtCall(std::string_view callback, int nth = 1);
    void cancelAbort();
    int abortPolls() const { return abortPolls_; }
    // Whether the user's stop has come (raised, or heard by a poll), counting no poll: the host checks it between
    // its own steps of a render.
    bool abortRaised() const;

    // Used by the host's callbacks: counts the call and says whether it must fail.
    std::optional<PF_Err> onCall(std::string_view callback);
    // One abort poll: PF_Interrupt_CANCEL once triggered, else 0.
    PF_Err pollAbort();
    int callCount(std::string_view callback) const;

    // Forget every fault and count.
    void reset();

private:
    struct Plan {
        std::map<int, PF_Err> errors;  // absolute call number -> error
        std::set<int> stops;           // absolute call numbers that raise the abort
        std::optional<PF_Err> always;
    };
    mutable std::mutex mutex_;
    std::set<std::pair<std::string, int>> refused_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, Plan, std::less<>> plans_;
    std::optional<PF_Err> randomFaultOf(std::string_view site);  // with mutex_ held
    void replan();                                                 // with mutex_ held
    int countOf(std::string_view callback) const;                  // with mutex_ held
    static int lockFreeIndexOf(std::string_view callback);         // -1 for the others
    // Callbacks called per pixel from every band: counted apart, lock-free while nothing is planned.
    static constexpr std::string_view kLockFreeCalls[] = {Call::Sample};
    std::array<ShardedCount, std::size(kLockFreeCalls)> lockFreeCounts_;
    std::atomic<bool> planned_{false};  // a call plan or the random mode is on
    std::optional<RandomFaultPlan> random_;
    std::map<std::string, std::uint64_t, std::less<>> randomCounts_;
    std::vector<InjectedFault> injected_;
    std::atomic<bool> unknownPixelFormat_{false};
    std::atomic<bool> abortArmed_{false};
    std::atomic<bool> abortNow_{false};
    std::atomic<int> abortAfter_{0};
    std::atomic<int> abortPolls_{0};
};

}  // namespace Sim
