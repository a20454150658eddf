// The Curve layout's guide, drawn as the atoms' repeater draws it.
#include "Atom/RepeaterUi.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"

namespace Common {

PF_Err SpriteRepeaterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                                 PF_EventExtra* extra, int base) {
    return CurveGuideHandleEvent(in_data, out_data, params, extra, base + SpriteRepeaterGroup::kType,
                                 SpriteRepeaterType::kCurve, base + SpriteRepeaterGroup::kPoint1);
}

}  // namespace Common
