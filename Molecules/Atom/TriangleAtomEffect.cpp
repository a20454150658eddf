// The Triangle atom effect: its corner points; the rest is shared with the other corner atoms
// and the shared atom commands.
#include "Atom/AtomEffectNames.h"
#include "Atom/CornerAtomEffect.h"
#include "orvane/plugin/entry.h"

namespace TriangleAtom {

namespace {

constexpr const char* kMatchName = "OrvaneTriangleAtom";

constexpr Common::ParamRow kPointRows[] = {
    Common::point("Point 1", 50, 40),
    Common::point("Point 2", 40, 60),
    Common::point("Point 3", 60, 60),
};

PF_Err addTriangleParams(PF_InData* in_data) { return Common::addCornerParams(in_data, kPointRows); }

constexpr Common::AtomEffectDescriptor kTriangleAtom = Common::cornerAtomDescriptor<3>(kMatchName, addTriangleParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace TriangleAtom

ORVANE_EXPORT PF_Err EntryPointFuncTriangleAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(TriangleAtom::kTriangleAtom, cmd, in_data, out_data, params, output, extra);
}
