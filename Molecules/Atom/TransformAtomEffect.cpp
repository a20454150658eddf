// The Transform atom effect: its parameters; no guide, nothing to grey.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/TransformAtomParams.h"
#include "Common/ParamRows.h"
#include "orvane/plugin/entry.h"

namespace TransformAtom {

namespace {

// The match name is also what getPluginName returns.
constexpr const char* kMatchName = "OrvaneTransformAtom";

using namespace Param;

// The rows are in index order from "Time Mode". The popup's default 1 is Relative, which childTime
// reads as mode 1.
constexpr Common::ParamRow kTransformRows[] = {
    Common::popup("Time Mode", "Relative|Absolute", 1),
    Common::floatSlider("Time(sec)", 0, -3000, 3000, -10, 10, 5),
    Common::point("Anchor Point", 50, 50),
    Common::point("Position", 50, 50),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::checkbox("Graphic Scaling Only", false),
    Common::angle("Rotation", 0),
    Common::percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    Common::color("Color", {255, 255, 255, 255}),
    Common::percentSlider("Color Opacity", 0, 0, 100, 0, 100, 1),
    Common::angle("Hue", 0),
    Common::percentSlider("Lightness", 100, 0, 10000, 0, 200, 1),
    Common::percentSlider("Saturation", 100, 0, 10000, 0, 200, 1),
    Common::intSlider("Seed", 0, -1000000, 1000000, 0, 10),
};
// The rows must fill exactly the indices from kTimeMode up to kTarget, so a row added or removed
// without moving "Target" stops the build.
static_assert(sizeof(kTransformRows) / sizeof(kTransformRows[0]) == kTarget - kTimeMode,
              "\"Target\" closes the list");

// The rows start at index kTimeMode, right after "Molecule ID".
PF_Err addTransformParams(PF_InData* in_data) {
    return Common::addParamRows(in_data, kTransformRows, kTimeMode);
}

// Gives runAtomCommand the match name, Transform kind, out flags, parameter count and row builder.
// The zero fields and null hooks are left unset.
constexpr Common::AtomEffectDescriptor kTransformAtom{
    kMatchName,
    Common::AtomEffectKind::Transform,
    Common::kTransformAtomOutFlags,
    Common::kAtomOutFlags2,
    kParamCount,
    0,
    0,
    addTransformParams,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace TransformAtom

// Every command goes to the shared atom dispatcher along with this effect's descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncTransformAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(TransformAtom::kTransformAtom, cmd, in_data, out_data, params, output, extra);
}
