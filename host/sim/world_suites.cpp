// "PF World Suite" 1 and 2: worlds the host makes for a plug-in. Their pixels are
// owned by the host's handle ledger and always start transparent (cleared or not),
// so results never depend on leftover memory. They come from the pool of the host's
// own worlds and are made as an effect's output is: cleared in pieces with the stop
// heard, refused with PF_Interrupt_CANCEL once it came.
#include "sim/host.h"
#include "sim/internal/suites.h"
#include "sim/layer_source.h"

namespace Sim {

namespace {

PF_Err newWorldOfDepth(A_long width, A_long height, BitDepth depth, PF_EffectWorld* world) {
    Host* host = Host::active();
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::NewWorld)) return *err;
    return host->handles().newWorld(width, height, depth, host->settings().maxAllocation, world,
                                    [host](int w, int h, BitDepth d) { return stepWorld(*host, w, h, d); });
}

PF_Err disposeWorld(PF_ProgPtr, PF_EffectWorld* world) {
    Host* host = Host::active();
    return host ? host->handles().disposeWorld(world) : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err newWorld1(PF_ProgPtr, A_long width, A_long height, PF_NewWorldFlags flags, PF_EffectWorld* world) {
    const BitDepth depth = (flags & PF_NewWorldFlag_DEEP_PIXELS) ? BitDepth::Sixteen : BitDepth::Eight;
    return newWorldOfDepth(width, height, depth, world);
}

PF_Err newWorld2(PF_ProgPtr, A_long width, A_long height, PF_Boolean, PF_PixelFormat format,
                 PF_EffectWorld* world) {
    switch (format) {
        case PF_PixelFormat_ARGB32: return newWorldOfDepth(width, height, BitDepth::Eight, world);
        case PF_PixelFormat_ARGB64: return newWorldOfDepth(width, height, BitDepth::Sixteen, world);
        case PF_PixelFormat_ARGB128: return newWorldOfDepth(width, height, BitDepth::Float, world);
        default: return PF_Err_BAD_CALLBACK_PARAM;
    }
}

PF_Err getPixelFormat(const PF_EffectWorld* world, PF_PixelFormat* format) {
    Host* host = Host::active();
    if (!host || !world || !format) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::GetPixelFormat)) return *err;
    *format = host->faults().unknownPixelFormat() ? PF_PixelFormat_INVALID : pixelFormatOf(depthOf(*world));
    return PF_Err_NONE;
}

const PF_WorldSuite1 kWorldSuite1 = {newWorld1, disposeWorld};
const PF_WorldSuite2 kWorldSuite2 = {newWorld2, disposeWorld, getPixelFormat};

}  // namespace

void addWorldSuites(SuiteRegistry& registry) {
    registry.add(kPFWorldSuite, kPFWorldSuiteVersion1, &kWorldSuite1);
    registry.add(kPFWorldSuite, kPFWorldSuiteVersion2, &kWorldSuite2);
}

}  // namespace Sim
