/*
 * Derives a text layout from a parameter's custom UI rectangle: the label starts at least 70
 * pixels in, and the font is 80% of the height. Also tests a parameter's disabled UI flag.
 */
#include "orvane/custom_data/custom_ui_frame.h"

#include <algorithm>

namespace Orvane::CustomUI {

TextFrame::TextFrame(const PF_Rect& frame)
    : frame(frame),
      width(frame.right - frame.left + 1),
      inset(std::max(70.0, 0.5 * width + 15)),
      fontSize((frame.bottom - frame.top) * 0.8) {}

bool isDisabled(const PF_ParamDef& param) { return (param.ui_flags & PF_PUI_DISABLED) != 0; }

}  // namespace Orvane::CustomUI
