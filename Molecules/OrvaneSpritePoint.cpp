// The Molecule Point effect: ten molecule slots, an embedded Molecule Repeater group at 276
// and the sprite settings. It renders nothing itself: the Molecules effect reads its
// parameters and builds a point generator from them.
#include <iterator>

#include "ElementCommands.h"
#include "OrvaneSpritePoint.h"
#include "Sprite/GeneratorEffect.h"
#include "Sprite/GeneratorParamRows.h"
#include "Sprite/MoleculePointParams.h"
#include "Sprite/MoleculeSlotParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/parameter/checkout.h"
#include "orvane/plugin/entry.h"
#include "orvane/stream/stream.h"

namespace SpritePoint {

namespace {

using namespace Param;
using namespace Common;

// Declares the Molecule Point parameters in blocks, in index order. These are the head rows, the
// molecule slots, the placement rows, the repeater group at kRepeaterBase with its closing end,
// the Motion rows and the sprite rows. Static_asserts tie each table's size to its index range.
// updateParamsUi gets the element's plug-in id, updates the slot inputs for the molecule count,
// mode and timing, and greys or shows the Dynamic-only inputs. It then updates the repeater group.
// Events go to the repeater handler at the same base. kEffect bundles these callbacks for
// runGeneratorCommand.
constexpr const char* kMatchName = "OrvaneMoleculePoint";

// Marks inputs that cannot be keyframed, such as "Eternal Life".
constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;

// 1 .. 10.
constexpr ParamRow kHeadRows[] = {
    popup("Mode", "Static|Dynamic", 1, kStaticTwirly),
    checkbox("Eternal Life", false, kStatic),
    popup("Time Mode", "Relative|Absolute", 1),
    floatSlider("Time(sec)", 0, -3000, 3000, 0, 10, 5),
    floatSlider("Delay(sec)", 0, 0, 3000, 0, 10, 6),
    popup("Delay Order", kOrderItems, 1),
    intSlider("Delay Order Seed", 0, 0, 1000000, 0, 10, 0),
    popup("Molecule Mode", "Sequential|Random", 1, 0),
    groupStart("Molecules"),
    intSlider("Molecule Number", 1, 1, 10, 1, 10, kStaticTwirly),
};
// The head rows fill kMode up to just before the first slot, where addMoleculeSlotParams begins.
static_assert(std::size(kHeadRows) == kFirstSlot - 1, "up to the slots");

// 271 .. 275.
constexpr ParamRow kPlacementRows[] = {
    collapsedGroupEnd(),
    intSlider("Molecule Seed", 0, -1000000, 1000000, 0, 10),
    point("Position", 50, 50),
    floatSlider("Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    groupStart("Repeater"),
};
// The last placement row opens the "Repeater" group at kRepeaterBase - 1, and
// SpriteRepeaterParamsSetup fills the group from kRepeaterBase.
static_assert(std::size(kPlacementRows) == kRepeaterBase - kMoleculesEnd, "up to the repeater group");

// 456 closes the repeater group, 457 .. 475 are the Motion group.
static_assert(kRepeaterEnd + 1 == kMotion && kMotion + std::size(kMotionRows) == kMotionEnd + 1, "the Motion group");

// 476 .. 491.
constexpr ParamRow kSpriteRows[] = {
    percentSlider("Scale", 100, -100000, 100000, 0, 100, 2),
    angle("Rotation", 0),
    groupStart("Orientations"),
    angle("Orientation X", 0),
    angle("Orientation Y", 0),
    angle("Orientation Z", 0),
    checkbox("Transform Orientation", true),
    collapsedGroupEnd(),
    percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    color("Color", kOpaqueWhite),
    percentSlider("Color Opacity", 0, 0, 100, 0, 100, 1),
    angle("Hue", 0),
    percentSlider("Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Saturation", 100, 0, 10000, 0, 200, 1),
    intSlider("Seed", 0, -1000000, 1000000, 0, 10),
    checkbox("On", true, kTwirly),
};
// The sprite rows run from kMotionEnd + 1 to kCount - 1, with "On" as the last parameter.
static_assert(std::size(kSpriteRows) == kCount - kMotionEnd - 1, "to the last parameter");

// A refused parameter ends the list at once (a later one would sit at a shifted position);
// the count is declared once every parameter is in.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addParamRows(in_data, kHeadRows, kMode);
    if (!err) err = addMoleculeSlotParams(in_data, kSlots);
    if (!err) err = addParamRows(in_data, kPlacementRows, kMoleculesEnd);
    if (!err) err = SpriteRepeaterParamsSetup(in_data, kRepeaterBase);
    // The repeater group's collapsed end is added on its own at kRepeaterEnd, once the repeater
    // setup has filled the group.
    if (!err) err = addParamRow(in_data, collapsedGroupEnd(), kRepeaterEnd);
    if (!err) err = addParamRows(in_data, kMotionRows, kMotion);
    if (!err) err = addParamRows(in_data, kSpriteRows, kMotionEnd + 1);
    if (err) return err;
    // The guide UI and options button are set up only after every parameter is in place.
    err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    out_data->num_params = kCount;
    return err;
}

// "Eternal Life" and the Motion group matter in Dynamic mode only.
PF_Err showDynamicInputs(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                         bool dynamic) {
    // self must be initialised before motion, because motion binds to the Motion group at kMotion
    // of this effect through self.get().
    Orvane::EffectHandle self(pluginId, in_data, suites);
    Orvane::StreamBase motion(pluginId, in_data, suites);
    PF_Err err = Orvane::grayOutParameter(in_data, suites, params, kEternalLife, !dynamic);
    if (!err) err = self.init();
    if (!err) err = motion.init(self.get(), kMotion);
    // Shows the Motion group in Dynamic mode and hides it otherwise, rather than greying it.
    if (!err) err = dynamic ? motion.show(self.get()) : motion.hide(self.get());
    return err;
}

PF_Err updateParamsUi(PF_InData* in_data, PF_ParamDef* params[]) {
    // Rejects a short parameter list before any index up to kCount is read.
    if (!params || in_data->num_params < kCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    // A failed plug-in id lookup skips every later step, and its error is returned.
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    const bool dynamic = params[kMode]->u.pd.value == kModeDynamic;
    if (!err) {
        // Passes the molecule count and Sequential/Random mode. The slot timing is kLife in
        // Dynamic mode and kStatic otherwise.
        err = updateMoleculeSlotsUi(pluginId, in_data, suites, params, kSlots,
                                    params[kMoleculeNumber]->u.sd.value, params[kMoleculeMode]->u.pd.value,
                                    dynamic ? MoleculeSlotTiming::kLife : MoleculeSlotTiming::kStatic);
    }
    if (!err) err = showDynamicInputs(pluginId, in_data, suites, params, dynamic);
    // Passes false, where the standalone Repeater effect passes true for its group at base 1.
    if (!err) err = SpriteRepeaterUpdateParams(pluginId, in_data, suites, params, kRepeaterBase, false);
    return err;
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                   PF_EventExtra* extra) {
    // Forwarding kRepeaterBase lets the repeater handler find its parameters at this effect's
    // offset.
    return SpriteRepeaterHandleEvent(in_data, out_data, params, output, extra, kRepeaterBase);
}

constexpr GeneratorEffectDescriptor kEffect{kMatchName, paramsSetup, updateParamsUi, nullptr, handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpritePoint

// Every host command goes through runGeneratorCommand with kEffect.
ORVANE_EXPORT PF_Err EntryPointFuncSpritePoint(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                               PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runGeneratorCommand(SpritePoint::kEffect, cmd, in_data, out_data, params, output, extra);
}
