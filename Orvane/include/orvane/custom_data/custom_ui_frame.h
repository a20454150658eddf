// Where a text parameter's custom UI sits in its frame in the Effect Controls.
#pragma once

#include "pf_effect.h"

namespace Orvane::CustomUI {

struct TextFrame {
    explicit TextFrame(const PF_Rect& frame);

    PF_Rect frame;
    A_long width;
    double inset;  // from the left edge
    double fontSize;
};

bool isDisabled(const PF_ParamDef& param);

}  // namespace Orvane::CustomUI
