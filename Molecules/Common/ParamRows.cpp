/*
 * Turns each table row into a zeroed PF_ParamDef, with its type, identifier, flags, name and typed
 * value filled in. Each filled def is passed to the host's add_param to append it. The prefixed
 * variant rewrites the names of rows that begin with a space before passing each row on.
 */
#include "Common/ParamRows.h"

#include <cstring>
#include <string>

namespace Common {

namespace {

// Passed as add_param's index, so each row is appended after those already added.
constexpr PF_ParamIndex kAppend = -1;
// One byte of the host's name buffer is kept for the terminator.
constexpr std::size_t kMaxNameLength = sizeof(PF_ParamDef{}.name) - 1;

// The count is one more than the number of separators. "Normal|Inverse|Random" gives 3, and ""
// gives 1.
A_short countItems(const char* items) {
    A_short count = 1;
    for (const char* c = items; *c; ++c) count += (*c == '|');
    return count;
}

// This is 16.16 fixed point, truncated toward zero. A value of 90.5 gives 5931008.
PF_Fixed toFixed(double value) { return static_cast<PF_Fixed>(value * 65536.0); }

void fillValue(const ParamRow& row, PF_ParamDef& def) {
    switch (row.type) {
        case PF_Param_POPUP:
            // A non-zero itemCount lets a popup offer fewer items than its string names.
            def.u.pd.num_choices = row.itemCount ? static_cast<A_short>(row.itemCount) : countItems(row.items);
            def.u.pd.dephault = static_cast<A_short>(row.dephault);
            def.u.pd.value = def.u.pd.dephault;
            def.u.pd.namesptr = row.items;
            break;
        case PF_Param_CHECKBOX:
            // The empty name puts no text beside the box; the row's name labels it.
            def.u.bd.value = def.u.bd.dephault = static_cast<A_long>(row.dephault);
            def.u.bd.nameptr = "";
            break;
        case PF_Param_SLIDER: {
            PF_SliderDef& sd = def.u.sd;
            sd.value = sd.dephault = static_cast<A_long>(row.dephault);
            sd.valid_min = static_cast<A_long>(row.validMin);
            sd.valid_max = static_cast<A_long>(row.validMax);
            sd.slider_min = static_cast<A_long>(row.sliderMin);
            sd.slider_max = static_cast<A_long>(row.sliderMax);
            break;
        }
        case PF_Param_FLOAT_SLIDER: {
            PF_FloatSliderDef& fs = def.u.fs_d;
            // value takes the full double, while the default and ranges are narrowed to the host's
            // float.
            fs.value = row.dephault;
            fs.dephault = static_cast<PF_FpShort>(row.dephault);
            fs.valid_min = static_cast<PF_FpShort>(row.validMin);
            fs.valid_max = static_cast<PF_FpShort>(row.validMax);
            fs.slider_min = static_cast<PF_FpShort>(row.sliderMin);
            fs.slider_max = static_cast<PF_FpShort>(row.sliderMax);
            fs.precision = static_cast<A_short>(row.precision);
            fs.display_flags = row.percent ? PF_ValueDisplayFlag_PERCENT : PF_ValueDisplayFlag_NONE;
            fs.curve_tolerance = kAtomCurveTolerance;
            break;
        }
        // Angles keep degrees, in 16.16.
        case PF_Param_ANGLE: def.u.ad.value = def.u.ad.dephault = toFixed(row.dephault); break;
        case PF_Param_POINT:
            // The point default is taken as given, which the row builders describe as percent of
            // the layer.
            def.u.td.x_value = def.u.td.x_dephault = toFixed(row.dephault);
            def.u.td.y_value = def.u.td.y_dephault = toFixed(row.dephaultY);
            break;
        case PF_Param_COLOR: def.u.cd.value = def.u.cd.dephault = row.color; break;
        default: break;  // group starts and ends carry no value
    }
}

}  // namespace

PF_Err addParamRow(PF_InData* in_data, const ParamRow& row, int id, const char* suffix) {
    PF_ParamDef def;
    // Zeroing the def first leaves every field the row does not set at 0, including the ui flags.
    std::memset(&def, 0, sizeof def);
    def.param_type = row.type;
    def.uu.id = id;
    def.flags = row.flags;
    std::string name = std::string(row.name) + suffix + (row.tail ? row.tail : "");
    // Longer names are cut rather than refused.
    if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
    in_data->utils->ansi.strcpy(def.name, name.c_str());
    fillValue(row, def);
    return in_data->inter.add_param(in_data->effect_ref, kAppend, &def);
}

PF_Err addParamRows(PF_InData* in_data, const ParamRow* rows, std::size_t count, int firstId, const char* suffix) {
    for (std::size_t i = 0; i < count; ++i) {
        // Identifiers follow table order. When a row is refused, the later rows are not added and
        // the host's code is returned.
        if (const PF_Err err = addParamRow(in_data, rows[i], firstId + static_cast<int>(i), suffix)) return err;
    }
    return PF_Err_NONE;
}

PF_Err addPrefixedParamRows(PF_InData* in_data, const ParamRow* rows, std::size_t count, int firstId,
                            const std::string& prefix) {
    for (std::size_t i = 0; i < count; ++i) {
        ParamRow row = rows[i];
        // " Type" with prefix "Exploder" gives "Exploder Type". An empty row name would read only
        // its terminator and is kept as is.
        const std::string name = row.name[0] == ' ' ? prefix + row.name : std::string(row.name);
        // row.name points into name's buffer, which lives until this iteration ends, after
        // addParamRow has used it.
        row.name = name.c_str();
        // No suffix is passed, so these rows get their name and their tail only.
        if (const PF_Err err = addParamRow(in_data, row, firstId + static_cast<int>(i))) return err;
    }
    return PF_Err_NONE;
}

}  // namespace Common
