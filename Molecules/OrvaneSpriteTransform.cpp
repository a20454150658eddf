// The Molecule Transform effect: which transform groups its mode shows, and the scales that
// uniform scaling greys. It renders nothing itself: the Molecules effect reads its
// parameters and wraps the generator below it.
#include "Atom/GroupUiUpdate.h"
#include "ElementCommands.h"
#include "OrvaneSpriteTransform.h"
#include "Sprite/SpriteTransformParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteTransform {

namespace {

using namespace Common::SpriteTransformParam;

constexpr const char* kMatchName = "OrvaneMoleculeTransform";

constexpr A_long kOutFlags =
    PF_OutFlag_I_DO_DIALOG | PF_OutFlag_I_AM_OBSOLETE | PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kOutFlags == 0x06200020 && kOutFlags2 == 0x1480, "the registry record states these words");

// A refused parameter ends the setup at once, without a parameter count; a refused options
// button still declares the whole list.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    if (const PF_Err err = Common::SpriteTransformParamsSetup(in_data)) return err;
    const PF_Err err = Common::nameOptionsButton(in_data, out_data);
    out_data->num_params = kParamCount;
    return err;
}

// In Point & Duration shows the "Transform" group, First & Last the other two; each shown
// group greys its Y and Z scales while its uniform scaling is on.
class TransformGroupsUpdate : private Common::GroupUiUpdate {
public:
    TransformGroupsUpdate(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[])
        : GroupUiUpdate(pluginId, in_data, suites, params, 0) {}

    PF_Err run() {
        PF_Err err = initEffect();
        for (int topic : {kTransformTopic, kFirstTransformTopic, kLastTransformTopic}) {
            if (!err) err = bind(topic);
        }
        if (err) return err;
        const Orvane::StreamBase& transform = streams_[0];
        const Orvane::StreamBase& first = streams_[1];
        const Orvane::StreamBase& last = streams_[2];
        switch (value(kTransformMode)) {
            case kInPointAndDuration:
                err = setShown(transform, true);
                if (!err) err = greyScales(0);
                if (!err) err = setShown(first, false);
                if (!err) err = setShown(last, false);
                return err;
            case kFirstAndLast:
                err = setShown(transform, false);
                if (!err) err = setShown(first, true);
                if (!err) err = greyScales(kFirstShift);
                if (!err) err = setShown(last, true);
                if (!err) err = greyScales(kLastShift);
                return err;
            default: return PF_Err_NONE;
        }
    }

private:
    // "Scale X" stays enabled: with uniform scaling it scales all three axes.
    PF_Err greyScales(int shift) {
        const bool uniform = value(kUniformScaling + shift) != 0;
        const PF_Err err = grey(kScaleY + shift, uniform);
        return err ? err : grey(kScaleZ + shift, uniform);
    }
};

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    if (!Common::groupInParams(in_data, params, 0, kParamCount)) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = Common::elementPluginId(in_data, suites, pluginId);
    if (!err) err = TransformGroupsUpdate(pluginId, in_data, suites, params).run();
    return err;
}

// No guide: the effect draws nothing in the composition.
constexpr Common::ElementEffectDescriptor kMoleculeTransform{
    kMatchName, kOutFlags, kOutFlags2, paramsSetup, updateParamsUi, nullptr,
};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteTransform

ORVANE_EXPORT PF_Err EntryPointFuncSpriteTransform(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                   PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runElementCommand(SpriteTransform::kMoleculeTransform, cmd, in_data, out_data, params, output, extra);
}
