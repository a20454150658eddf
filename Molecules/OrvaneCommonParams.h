// Parameter groups that several element effects share, each added at an index of the
// effect's choosing (a member's identifier is its index: saved projects rely on it);
// the wipe group's visibility rule; the "Refresh Cache" command of the elements; the
// mapping of the Molecules "Blending Mode" popup onto the drawer blends; the HLS shift.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/color.h"
#include "pf_effect.h"

namespace Common {

// Offsets of the members of each group from its first index.
enum CommonParam { kMoleculeId = 0, kCommonParamCount };
enum ShapeParam { kShapeOn = 0, kShapeNewGroup, kShapeParamCount };
enum EffectorParam { kEffectorTarget = 0, kEffectorParamCount };
enum WipeParam {
    kWipeCompletion = 0,
    kWipeDelay,
    kWipeType,
    kWipeDivisionNumber,
    kWipeAlignment,
    kWipeDirection,
    kWipeCenterX,
    kWipeCenterY,
    kWipeOrder,
    kWipeOrderSeed,
    kWipeEasingType,
    kWipeEasingMode,
    kWipeParamCount
};

// Each appends its group's parameters in offset order, the first at `firstIndex`, and
// returns the first failed addition's error (nothing is added after it).
PF_Err CommonParamsSetup(PF_InData* in_data, int firstIndex);
PF_Err ShapeParamsSetup(PF_InData* in_data, int firstIndex);
PF_Err EffectorParamsSetup(PF_InData* in_data, int firstIndex);
PF_Err WipeParamsSetup(PF_InData* in_data, int firstIndex);

// Greys the wipe members the chosen "Wipe Type" does not use (direction for radial,
// the centre for linear); a type outside 1..3 changes nothing. A group that does not
// lie within the command's parameters gives PF_Err_INVALID_INDEX. The plug-in id is
// not used.
PF_Err WipeUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                        int firstIndex);

// "Blending Mode" popup value (1..20, separators included) -> drawer blend index;
// separators take the index of the item before them, other values give normal.
int convertBlendingMode(int popupValue);

// Shifts a colour in HLS, in single precision: the shift's red slot is the hue offset in
// degrees, green the lightness factor, blue the saturation factor; its alpha is unused.
Orvane::Color<float> applyHls(const Orvane::Color<float>& color, const Orvane::Color<float>& shift);

// The options command of the element effects: asks every Molecules effect on the
// element's layer to render again by setting its refresh popup to "Execute". Only the
// plug-in id and in_data are used.
PF_Err RefreshCache(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                    PF_LayerDef* output);

}  // namespace Common
