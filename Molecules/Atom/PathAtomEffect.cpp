// The Path atom effect: its parameters and their greying; the shared atom commands do the
// rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/PathAtomParams.h"
#include "Atom/StrokeParamRows.h"
#include "orvane/plugin/entry.h"

namespace PathAtom {

namespace {

// The same name is also returned as the plugin name.
constexpr const char* kMatchName = "OrvanePathAtom";

// These rows start at parameter index 2 (Type). The group start is 4, the four transform rows are
// 5–8 and the group end is 9. The scale range admits negative values.
constexpr Common::ParamRow kPathRows[] = {
    Common::popup("Type", "Normal|Faded", 1),
    Common::popup("Path", Common::kPathItems, 1, Common::kStaticTwirly),
    Common::groupStart("Path Transform"),
    Common::point("Path Anchor Point", 50, 50),
    Common::point("Path Position", 50, 50),
    Common::percentSlider("Path Scale", 100, -1000000, 1000000, 0, 100, 2),
    Common::angle("Path Rotation", 0),
    Common::groupEnd(),
};
// Eight rows from index 2 put kLength at 10. The stroke rows then run up to Fill/Stroke at 23,
// which means they number 13.
static_assert(sizeof(kPathRows) / sizeof(kPathRows[0]) == Param::kLength - Param::kType &&
                  Param::kLength + Common::kStrokeRowCount == Param::kFillStroke,
              "the stroke and outline rows follow");

// The stroke rows are added only after the path rows succeed, starting at index kLength.
PF_Err addPathParams(PF_InData* in_data) {
    const PF_Err err = Common::addParamRows(in_data, kPathRows, Param::kType);
    return err ? err : Common::addStrokeRows(in_data, Param::kLength);
}

// Greying is the shared stroke greying, told where this atom's rows begin.
PF_Err greyPathParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    return Common::greyStrokeParams<Param>(in_data, suites, params, Param::kType);
}

// The shared commands get the parameter count, the wipe and repeater positions, the row adders,
// the Fill/Stroke settings and the greying.
constexpr Common::AtomEffectDescriptor kPathAtom =
    Common::shapeAtomEffect(kMatchName, Param::kParamCount, Param::kWipe, Param::kRepeaterBase, addPathParams,
                            Common::addFillStrokeSettings, greyPathParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace PathAtom

// Every host command goes to the shared atom command handler with this descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncPathAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                            PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(PathAtom::kPathAtom, cmd, in_data, out_data, params, output, extra);
}
