// What the element guides share: which events draw, the guide group's colour and pen, and
// parameter values as the event hands them over (16.16 points and angles, float sliders).
#pragma once

#include "Camera/E.h"
#include "Common/GenerateR.h"
#include "OrvaneGui.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// A draw event in the composition or layer window.
inline bool isGuideDraw(const PF_EventExtra* extra) {
    return extra && extra->e_type == PF_Event_DRAW && extra->contextH &&
           static_cast<A_u_long>(extra->contextH->w_type) <= PF_Window_LAYER;
}

struct GuideStyle {
    GuiDrawer::Color color;
    float width;
};

// "Color" at guideBase with "Opacity" (percent) as alpha, and "Stroke Width".
inline GuideStyle guideStyleOf(PF_ParamDef** params, int guideBase) {
    const PF_Pixel& c = params[guideBase + kGuiColor]->u.cd.value;
    const float alpha = float(params[guideBase + kGuiOpacity]->u.fs_d.value * 0.01);
    return {{alpha, c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f},
            float(params[guideBase + kGuiStrokeWidth]->u.fs_d.value)};
}

inline double floatOf(PF_ParamDef** params, int index) { return params[index]->u.fs_d.value; }
inline double radiansOf(PF_ParamDef** params, int index) {
    return params[index]->u.ad.value / 65536.0 * 0.017453292519943295;
}
// A layer point with its z from the float slider at zIndex.
inline Orvane::Vector3<double> pointOf(PF_ParamDef** params, int index, int zIndex) {
    const PF_PointDef& td = params[index]->u.td;
    return {td.x_value / 65536.0, td.y_value / 65536.0, floatOf(params, zIndex)};
}
// The identity frame turned by the angles at the three indices.
inline E frameOf(PF_ParamDef** params, int xIndex, int yIndex, int zIndex) {
    return E{}.rotate(generateR({radiansOf(params, xIndex), radiansOf(params, yIndex), radiansOf(params, zIndex)}));
}

}  // namespace Common
