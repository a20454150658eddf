// The Transition Effector element: its parameters with a zone of its own, their visibility
// and greying, and the guide of its zone, centre and axes; the Molecules effect runs its
// sprite logic (SpriteEffector/SpriteTransitionEffector.h).
#include "Atom/GreyOut.h"
#include <iterator>

#include "Common/ParamRows.h"
#include "SpriteEffector/EffectorElement.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/EffectorParamRows.h"
#include "SpriteEffector/SpriteTransitionEffector.h"
#include "SpriteEffector/ZoneParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteTransitionEffector {

namespace {

using namespace Param;
using Common::ParamRow;
namespace Mode = SpriteTransitionEffector;

// The match name, both returned by getPluginName and handed to the descriptor kTransition, so the
// header and the runtime report the same name.
constexpr const char* kMatchName = "OrvaneMoleculeTransEffector";

// Row shapes shared by several rows: the four zone sizes share size's range, the centre's Z uses
// depth, and seconds gives both timing rows one range but lets each row set its own default.
constexpr ParamRow size(const char* name) { return Common::floatSlider(name, 200, 0, 1000000, 100, 300, 1); }
constexpr ParamRow depth(const char* name) { return Common::floatSlider(name, 0, -1000000, 1000000, -100, 100, 1); }
constexpr ParamRow seconds(const char* name, double dephault) {
    return Common::floatSlider(name, dephault, -3000, 3000, -10, 10, 5);
}

// Added as one consecutive run from kZone, so their order must match the indices from kZoneMode to
// kZoneRotationZ; the popup's items follow Mode's line, sphere and cuboid values, with the sphere
// as default.
constexpr ParamRow kZoneRows[] = {
    Common::groupStart("Zone"),
    Common::popup("Zone Mode", "Line|Sphere|Cuboid", Mode::kSphere, Common::kStaticTwirly),
    Common::point("Zone Center", 50, 50),
    depth("Zone Center Z"),
    size("Zone Radius"),
    size("Zone Width"),
    size("Zone Height"),
    size("Zone Depth"),
    Common::floatSlider("Zone Falloff Distance", 0, 0, 1000000, 0, 300, 1),
    Common::floatSlider("Zone Power", 1, 0.00001, 100, 1, 3, 2),
    Common::angle("Zone X Rotation", 0),
    Common::angle("Zone Y Rotation", 0),
    Common::angle("Zone Z Rotation", 0),
    Common::collapsedEnd(),
};
// Added at kInPoint, after the shared axes rows.
constexpr ParamRow kTransitionRows[] = {seconds("In Point(sec)", 0), seconds("Duration(sec)", 1)};
// Adding or removing a row in any of the four tables breaks compilation here instead of silently
// shifting the parameters that follow.
static_assert(kZone + std::size(kZoneRows) + std::size(Common::kAxesGroupRows) + std::size(kTransitionRows) +
                      std::size(Common::kChangeRows) ==
                  kOn,
              "the rows run from \"Zone\" to \"On\"");

// Each table goes in at its own base index, and the chained err stops the later tables once one is
// refused.
PF_Err addParams(PF_InData* in_data, PF_OutData*) {
    PF_Err err = Common::addParamRows(in_data, kZoneRows, kZone);
    if (!err) err = Common::addParamRows(in_data, Common::kAxesGroupRows, kAxes);
    if (!err) err = Common::addParamRows(in_data, kTransitionRows, kInPoint);
    if (!err) err = Common::addParamRows(in_data, Common::kChangeRows, kOverrideMoleculeId);
    return err;
}

// Radius, sizes and rotations by "Zone Mode"; any other mode changes nothing.
PF_Err showZoneInputs(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    const A_long mode = params[kZoneMode]->u.pd.value;
    // A popup value outside line..cuboid returns without touching any row, so visibility stays as
    // it was.
    if (mode < Mode::kLine || mode > Mode::kCuboid) return PF_Err_NONE;
    // A cuboid shows width, height and depth and hides the radius; every other mode shows the
    // radius. Rotations hide only for a sphere: with kLine the radius and three rotations show and
    // the three sizes hide.
    const bool cuboid = mode == Mode::kCuboid, rotations = mode != Mode::kSphere;
    return Common::showParams(pluginId, in_data, suites, params,
                              {{kZoneRadius, !cuboid},
                               {kZoneWidth, cuboid},
                               {kZoneHeight, cuboid},
                               {kZoneDepth, cuboid},
                               {kZoneRotationX, rotations},
                               {kZoneRotationY, rotations},
                               {kZoneRotationZ, rotations}});
}

// Visibility first, then greying; greying is skipped when showing failed. The Molecule Id row's
// flag is true when the override is off, and both rotation centre rows take Use Zone Center's
// value.
PF_Err updateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    const bool useZoneCenter = params[kUseZoneCenter]->u.bd.value != 0;
    const PF_Err err = showZoneInputs(pluginId, in_data, suites, params);
    return err ? err
               : Common::applyGreyStates(in_data, suites, params,
                                         {{kMoleculeId, params[kOverrideMoleculeId]->u.bd.value == 0},
                                          {kRCenter, useZoneCenter},
                                          {kRCenterZ, useZoneCenter}});
}

// Maps this element's popup values onto Common::ZoneMode, so the shared guide code needs no
// knowledge of the popup; anything else draws as kWhole.
int sharedModeOf(A_long mode) {
    switch (mode) {
        case Mode::kLine: return Common::ZoneMode::kLine;
        case Mode::kSphere: return Common::ZoneMode::kSphere;
        case Mode::kCuboid: return Common::ZoneMode::kCuboid;
        default: return Common::ZoneMode::kWhole;
    }
}

// The zone's guide, then its centre and axes.
PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    using namespace Common;
    // Built from the current parameter values each draw; pointOf joins the 2D point with its
    // separate Z row.
    const ZoneShape zone{sharedModeOf(params[kZoneMode]->u.pd.value),
                         pointOf(params, kZoneCenter, kZoneCenterZ),
                         floatOf(params, kZoneRadius),
                         floatOf(params, kZoneWidth),
                         floatOf(params, kZoneHeight),
                         floatOf(params, kZoneDepth),
                         floatOf(params, kZoneFalloff),
                         frameOf(params, kZoneRotationX, kZoneRotationY, kZoneRotationZ)};
    // The guide style is read from the rows starting at kGuideFirst, and the axes are drawn only
    // when the zone guide succeeded.
    const PF_Err err = drawZoneGuide(in_data, out_data, extra, guideStyleOf(params, kGuideFirst), zone);
    return err ? err : drawAxesGuide(in_data, out_data, params, extra, {kZoneMode, kUseZoneCenter, kAxisX, kGuideFirst});
}

// The descriptor runEffectorCommand is given for every command, joining the match name with the
// setup, update and guide functions above.
constexpr Common::EffectorElement kTransition{kMatchName, kOn, 0, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER,
                                              addParams,  updateParams, nullptr, drawGuide, nullptr};
// Ties the descriptor's parameter count and guide base to the enumerated indices at compile time.
static_assert(kTransition.paramCount() == kParamCount && kTransition.guideBase() == kGuideFirst, "67 parameters");

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteTransitionEffector

// Every host command for this element goes straight to runEffectorCommand with kTransition.
ORVANE_EXPORT PF_Err EntryPointFuncSpriteTransitionEffector(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                            PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runEffectorCommand(SpriteTransitionEffector::kTransition, cmd, in_data, out_data, params, output, extra);
}
