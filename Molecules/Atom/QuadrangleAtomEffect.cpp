// The Quadrangle atom effect: its corner points; the rest is shared with the other corner atoms
// and the shared atom commands.
#include "Atom/AtomEffectNames.h"
#include "Atom/CornerAtomEffect.h"
#include "orvane/plugin/entry.h"

namespace QuadrangleAtom {

namespace {

constexpr const char* kMatchName = "OrvaneQuadrangleAtom";

constexpr Common::ParamRow kPointRows[] = {
    Common::point("Point 1", 40, 40),
    Common::point("Point 2", 60, 40),
    Common::point("Point 3", 60, 60),
    Common::point("Point 4", 40, 60),
};

PF_Err addQuadrangleParams(PF_InData* in_data) { return Common::addCornerParams(in_data, kPointRows); }

constexpr Common::AtomEffectDescriptor kQuadrangleAtom =
    Common::cornerAtomDescriptor<4>(kMatchName, addQuadrangleParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace QuadrangleAtom

ORVANE_EXPORT PF_Err EntryPointFuncQuadrangleAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(QuadrangleAtom::kQuadrangleAtom, cmd, in_data, out_data, params, output, extra);
}
