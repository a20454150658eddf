// The custom UI of a text parameter in the Effect Controls: the title row shows a
// label at the frame's inset, a click on an enabled parameter edits it and the
// cursor turns to a hand over the label.
#pragma once

#include <functional>

#include "orvane/string.h"
#include "pf_extras.h"

namespace Orvane::CustomUI {

struct Label {
    UTF16String text;
    float alpha;
};

struct TextParam {
    std::function<Label(const PF_ParamDef&)> label;
    std::function<PF_Err(const PF_ParamDef&)> edit;
};

// Events for other windows or parameters are left alone; anything the label or the
// edit throws, other than a DRAWBOT failure while painting, passes through.
PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                   int paramIndex, const TextParam& ui);

}  // namespace Orvane::CustomUI
