// The Repeater atom effect: "Molecule ID", the Repeater group at 2 and "Target".
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "orvane/plugin/entry.h"

namespace RepeaterAtom {

namespace {

// The match name shared by the descriptor and getPluginName, so both report the same string.
constexpr const char* kMatchName = "OrvaneRepeaterAtom";

// The descriptor passed to runAtomCommand for every host command; it names the effect by
// kMatchName and gives it the Repeater kind.
constexpr Common::AtomEffectDescriptor kRepeaterAtom{
    kMatchName,
    Common::AtomEffectKind::Repeater,
    Common::kAtomOutFlags,
    Common::kAtomOutFlags2,
    115,
    0,
    2,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace RepeaterAtom

ORVANE_EXPORT PF_Err EntryPointFuncRepeaterAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command goes through the shared atom runner with this descriptor, and its error
    // is the command's result.
    return Common::runAtomCommand(RepeaterAtom::kRepeaterAtom, cmd, in_data, out_data, params, output, extra);
}
