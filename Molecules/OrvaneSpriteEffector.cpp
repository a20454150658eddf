// The Effector element: its parameters, greying and axes guide; the Molecules effect runs
// its sprite logic (SpriteEffector/SpriteEffector.h).
#include "Atom/GreyOut.h"
#include <iterator>

#include "Common/ParamRows.h"
#include "SpriteEffector/EffectorElement.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/EffectorParamRows.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/ZoneParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteEffector {

namespace {

using namespace Param;

// The match name, returned by getPluginName and handed to kEffector.
constexpr const char* kMatchName = "OrvaneMoleculeEffector";

// The axes rows and change rows must fill exactly from kAxes up to "On", so a row added to either
// table needs the Param indices shifted.
static_assert(kAxes + std::size(Common::kAxesGroupRows) + std::size(Common::kChangeRows) == kOn,
              "the rows run from \"Axes\" to \"On\"");

// The zone group, axes rows and change rows are added in order; the first error stops the rest and
// is returned.
PF_Err addParams(PF_InData* in_data, PF_OutData*) {
    PF_Err err = Common::addZoneGroup(in_data, kZoneFirst);
    if (!err) err = Common::addParamRows(in_data, Common::kAxesGroupRows, kAxes);
    if (!err) err = Common::addParamRows(in_data, Common::kChangeRows, kOverrideMoleculeId);
    return err;
}

PF_Err updateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Read once, it greys both R Center parameters.
    const bool useZoneCenter = params[kUseZoneCenter]->u.bd.value != 0;
    const PF_Err err = Common::ZoneUpdateParams(pluginId, in_data, suites, params, kZoneFirst);
    // Each pair's flag is the parameter's grey state: "Molecule ID" is greyed while its override
    // is off, and R Center and its Z are greyed while "Use Zone Center" is on. This runs only if
    // the zone update succeeded.
    return err ? err : Common::applyGreyStates(in_data, suites, params,
                                   {{kMoleculeId, params[kOverrideMoleculeId]->u.bd.value == 0},
                                    {kRCenter, useZoneCenter},
                                    {kRCenterZ, useZoneCenter}});
}

PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    // The shared axes guide needs four indices: the zone start, "Use Zone Center", the X axis and
    // the guide style.
    return Common::drawAxesGuide(in_data, out_data, params, extra, {kZoneFirst, kUseZoneCenter, kAxisX, kGuideFirst});
}

// The Effector has no expression events and no arbitrary-data callback, so those slots are null.
constexpr Common::EffectorElement kEffector{kMatchName, kOn, kZoneFirst, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER,
                                            addParams, updateParams, nullptr, drawGuide, nullptr};
static_assert(kEffector.paramCount() == kParamCount && kEffector.guideBase() == kGuideFirst, "66 parameters");

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteEffector

// Every host command goes to the shared effector runner with kEffector.
ORVANE_EXPORT PF_Err EntryPointFuncSpriteEffector(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runEffectorCommand(SpriteEffector::kEffector, cmd, in_data, out_data, params, output, extra);
}
