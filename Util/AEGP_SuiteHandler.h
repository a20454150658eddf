// Per-command cache of host suites. Each suite is acquired from the basic suite the
// first time it is asked for and released when the handler goes out of scope.
// A suite the host cannot provide throws the integer PF_Err_BAD_CALLBACK_PARAM,
// which the entry point's exception barrier returns to the host.
#pragma once

#include <array>
#include <cstddef>

#include "aegp_suites.h"
#include "drawbot_suites.h"
#include "pf_suites.h"
#include "sp_basic_suite.h"

// One row per suite: accessor, function table, name, version. The order is the
// order of release.
#define ORVANE_HANDLER_SUITES(ROW)                                                    \
    ROW(StreamSuite9, AEGP_StreamSuite9, kAEGPStreamSuite, 9)                         \
    ROW(DynamicStreamSuite5, AEGP_DynamicStreamSuite5, kAEGPDynamicStreamSuite, 5)    \
    ROW(KeyframeSuite4, AEGP_KeyframeSuite4, kAEGPKeyframeSuite, 4)                   \
    ROW(CompSuite15, AEGP_CompSuite15, kAEGPCompSuite, 15)                            \
    ROW(CameraSuite2, AEGP_CameraSuite2, kAEGPCameraSuite, 2)                         \
    ROW(ItemSuite13, AEGP_ItemSuite13, kAEGPItemSuite, 13)                            \
    ROW(PFInterfaceSuite1, AEGP_PFInterfaceSuite1, kAEGPPFInterfaceSuite, 1)          \
    ROW(PathQuerySuite1, PF_PathQuerySuite1, kPFPathQuerySuite, 1)                    \
    ROW(MemorySuite1, AEGP_MemorySuite1, kAEGPMemorySuite, 1)                         \
    ROW(PathDataSuite1, PF_PathDataSuite1, kPFPathDataSuite, 1)                       \
    ROW(ParamUtilsSuite2, PF_ParamUtilsSuite2, kPFParamUtilsSuite, 2)                 \
    ROW(AdvAppSuite2, PF_AdvAppSuite2, kPFAdvAppSuite, 2)                             \
    ROW(LightSuite2, AEGP_LightSuite2, kAEGPLightSuite, 2)                            \
    ROW(EffectSuite2, AEGP_EffectSuite2, kAEGPEffectSuite, 2)                         \
    ROW(EffectSuite3, AEGP_EffectSuite3, kAEGPEffectSuite, 3)                         \
    ROW(UtilitySuite7, AEGP_UtilitySuite7, kAEGPUtilitySuite, 7)                      \
    ROW(HandleSuite2, PF_HandleSuite2, kPFHandleSuite, 2)                             \
    ROW(WorldSuite1, PF_WorldSuite1, kPFWorldSuite, 1)                                \
    ROW(Sampling8Suite1, PF_Sampling8Suite1, kPFSampling8Suite, 1)                    \
    ROW(Sampling16Suite1, PF_Sampling16Suite1, kPFSampling16Suite, 1)                 \
    ROW(Iterate8Suite1, PF_Iterate8Suite1, kPFIterate8Suite, 1)                       \
    ROW(TextLayerSuite1, AEGP_TextLayerSuite1, kAEGPTextLayerSuite, 1)                \
    ROW(LayerSuite13, AEGP_LayerSuite13, kAEGPLayerSuite, 13)                         \
    ROW(SamplingFloatSuite1, PF_SamplingFloatSuite1, kPFSamplingFloatSuite, 1)        \
    ROW(UtilitySuite11, AEGP_UtilitySuite11, kAEGPUtilitySuite, 11)                   \
    ROW(EffectCustomUISuite1, PF_EffectCustomUISuite1, kPFEffectCustomUISuite, 1)     \
    ROW(DrawSuite1, DRAWBOT_DrawbotSuite1, kDRAWBOT_DrawSuite, 1)                     \
    ROW(SurfaceSuite1, DRAWBOT_SurfaceSuite1, kDRAWBOT_SurfaceSuite, 1)               \
    ROW(IterateSuite1, AEGP_IterateSuite1, kAEGPIterateSuite, 1)                      \
    ROW(LayerMaskSuite6, AEGP_LayerMaskSuite6, kAEGPLayerMaskSuite, 6)

class AEGP_SuiteHandler {
public:
    // A null basic suite throws like a missing suite.
    explicit AEGP_SuiteHandler(const SPBasicSuite* basic);
    ~AEGP_SuiteHandler();

    AEGP_SuiteHandler(const AEGP_SuiteHandler&) = delete;
    AEGP_SuiteHandler& operator=(const AEGP_SuiteHandler&) = delete;

#define ORVANE_SUITE_ACCESSOR(Accessor, Table, Name, Version) \
    const Table* Accessor() { return static_cast<const Table*>(suite(Slot::Accessor)); }
    ORVANE_HANDLER_SUITES(ORVANE_SUITE_ACCESSOR)
#undef ORVANE_SUITE_ACCESSOR

    // Acquires a suite from the host; throws when it is refused or null.
    const void* LoadSuite(const char* name, int version) const;
    [[noreturn]] void MissingSuiteError() const;
    void ReleaseSuite(const char* name, int version);
    // Releases every cached suite in table order; each is released once.
    void ReleaseAllSuites();

private:
#define ORVANE_SUITE_SLOT(Accessor, Table, Name, Version) Accessor,
    enum class Slot : std::size_t { ORVANE_HANDLER_SUITES(ORVANE_SUITE_SLOT) Count };
#undef ORVANE_SUITE_SLOT

    const void* suite(Slot slot);

    const SPBasicSuite* basic_;
    std::array<const void*, static_cast<std::size_t>(Slot::Count)> cache_{};
};
