// Parameters as stored by the host, and their delivery into PF_ParamDef.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "sim/project.h"

namespace Sim {

namespace {

// NaN becomes 0, and anything outside A_long's range saturates at its limits instead of
// overflowing the cast.
A_long clampToLong(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<A_long>::min(), hi = std::numeric_limits<A_long>::max();
    return static_cast<A_long>(std::clamp(v, lo, hi));
}

A_long rounded(double v) { return clampToLong(std::round(v)); }  // half away from zero
// This is 16.16 fixed point with halves rounded up. For example, 1.5 × 65536 = 98304.
PF_Fixed toFixed(double v) { return clampToLong(std::floor(v * 65536.0 + 0.5)); }
A_u_char toByte(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<A_u_char>(std::clamp(std::floor(v * 255.0 + 0.5), 0.0, 255.0));
}
double fromFixed(PF_Fixed v) { return v / 65536.0; }

// Accepts every type from LAYER through BUTTON in enum order, plus POINT_3D; addParam refuses
// anything else.
bool knownType(PF_ParamType type) { return (type >= PF_Param_LAYER && type <= PF_Param_BUTTON) || type == PF_Param_POINT_3D; }

// A missing component reads as 0, so a value that is too short still fills every field
// deliverValue writes.
double component(const std::vector<double>& value, std::size_t i) { return i < value.size() ? value[i] : 0.0; }

}  // namespace

// Reads the def's current value as doubles: fixed values are divided by 65536, and colour bytes by
// 255 in alpha, red, green, blue order. Layer and path read their dephault field, and any other
// type yields an empty vector.
std::vector<double> valueOfDef(const PF_ParamDef& def) {
    const PF_ParamDefUnion& u = def.u;
    switch (def.param_type) {
        case PF_Param_LAYER: return {double(u.ld.dephault)};
        case PF_Param_SLIDER: return {double(u.sd.value)};
        case PF_Param_FIX_SLIDER: return {fromFixed(u.fd.value)};
        case PF_Param_ANGLE: return {fromFixed(u.ad.value)};
        case PF_Param_CHECKBOX: return {double(u.bd.value)};
        case PF_Param_COLOR:
            return {u.cd.value.alpha / 255.0, u.cd.value.red / 255.0, u.cd.value.green / 255.0, u.cd.value.blue / 255.0};
        case PF_Param_POINT: return {fromFixed(u.td.x_value), fromFixed(u.td.y_value)};
        case PF_Param_POPUP: return {double(u.pd.value)};
        case PF_Param_FLOAT_SLIDER: return {u.fs_d.value};
        case PF_Param_PATH: return {double(u.path_d.dephault)};
        case PF_Param_POINT_3D: return {u.point3d_d.x_value, u.point3d_d.y_value, u.point3d_d.z_value};
        default: return {};
    }
}

// Writes the value into the union member for the def's type; types not listed, LAYER among them,
// are left as they are. For example, a slider given 2.5 stores 3, because rounded() goes half away
// from zero.
void deliverValue(const std::vector<double>& value, PF_ParamDef& def) {
    PF_ParamDefUnion& u = def.u;
    auto c = [&](std::size_t i) { return component(value, i); };
    switch (def.param_type) {
        case PF_Param_SLIDER: u.sd.value = rounded(c(0)); break;
        case PF_Param_FIX_SLIDER: u.fd.value = toFixed(c(0)); break;
        case PF_Param_ANGLE: u.ad.value = toFixed(c(0)); break;
        // NaN counts as off; any other non-zero value counts as on.
        case PF_Param_CHECKBOX: u.bd.value = c(0) != 0.0 && !std::isnan(c(0)); break;
        case PF_Param_COLOR: u.cd.value = {toByte(c(0)), toByte(c(1)), toByte(c(2)), toByte(c(3))}; break;
        case PF_Param_POINT:
            u.td.x_value = toFixed(c(0));
            u.td.y_value = toFixed(c(1));
            break;
        case PF_Param_POPUP: u.pd.value = rounded(c(0)); break;
        case PF_Param_FLOAT_SLIDER: u.fs_d.value = c(0); break;
        case PF_Param_PATH: u.path_d.path_id = static_cast<A_u_long>(rounded(c(0))); break;
        case PF_Param_POINT_3D:
            u.point3d_d.x_value = c(0);
            u.point3d_d.y_value = c(1);
            u.point3d_d.z_value = c(2);
            break;
        default: break;
    }
}

// Returns how many components a value of this type carries; types with no value, BUTTON among
// them, give 0.
int Param::components() const {
    switch (def.param_type) {
        case PF_Param_COLOR: return 4;
        case PF_Param_POINT: return 2;
        case PF_Param_POINT_3D: return 3;
        case PF_Param_LAYER:
        case PF_Param_SLIDER:
        case PF_Param_FIX_SLIDER:
        case PF_Param_ANGLE:
        case PF_Param_CHECKBOX:
        case PF_Param_POPUP:
        case PF_Param_FLOAT_SLIDER:
        case PF_Param_PATH: return 1;
        default: return 0;
    }
}

// Only the numeric types blend between keyframes, and the CANNOT_INTERP flag turns blending off
// whatever the type.
bool Param::interpolates() const {
    if (def.flags & PF_ParamFlag_CANNOT_INTERP) return false;
    switch (def.param_type) {
        case PF_Param_SLIDER:
        case PF_Param_FIX_SLIDER:
        case PF_Param_ANGLE:
        case PF_Param_COLOR:
        case PF_Param_POINT:
        case PF_Param_FLOAT_SLIDER:
        case PF_Param_POINT_3D: return true;
        default: return false;
    }
}

bool Param::canVaryOverTime() const { return !(def.flags & PF_ParamFlag_CANNOT_TIME_VARY); }

// Every instance starts with its input layer as parameter 0, so parameters added by the plug-in
// take indices from 1 upwards.
EffectInstance::EffectInstance(const EffectType* type) : type_(type) {
    PF_ParamDef input{};
    input.param_type = PF_Param_LAYER;
    input.u.ld.dephault = -1;  // the effect's own layer
    params_.push_back({input, {}, ParamValue({-1.0}), {}});
    if (type) name.assign(type->name.begin(), type->name.end());
}

std::string EffectInstance::matchName() const { return type_ ? type_->matchName : std::string(); }

// A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as it
// does for one past the end.
Param& EffectInstance::param(int index) { return params_.at(static_cast<std::size_t>(index)); }
const Param& EffectInstance::param(int index) const { return params_.at(static_cast<std::size_t>(index)); }

// A linear search for an exact name match that returns the first hit, or -1 when nothing matches.
int EffectInstance::findParam(const std::string& name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (name == params_[i].def.name) return static_cast<int>(i);
    }
    return -1;
}

bool EffectInstance::addParam(const PF_ParamDef& added) {
    // A type that is not recognised stores nothing and reports false.
    if (!knownType(added.param_type)) return false;
    Param param{added, {}, {}, {}};
    // The copied name is forced to end in a terminator, so findParam's comparison stays inside the
    // array.
    param.def.name[sizeof param.def.name - 1] = '\0';
    // Texts live in the host: the plug-in's pointers may not outlive the command.
    const char* text = nullptr;
    // The stored def keeps no pointer into plug-in memory; the only thing that survives is the
    // copy in itemText.
    switch (added.param_type) {
        case PF_Param_POPUP:
            text = added.u.pd.namesptr;
            param.def.u.pd.namesptr = nullptr;
            break;
        case PF_Param_CHECKBOX:
            text = added.u.bd.nameptr;
            param.def.u.bd.nameptr = nullptr;
            break;
        case PF_Param_BUTTON:
            text = added.u.button_d.namesptr;
            param.def.u.button_d.namesptr = nullptr;
            break;
        default: break;
    }
    if (text) param.itemText = text;
    // The starting value comes from the def as the plug-in filled it, so a parameter with no
    // keyframes starts at its default.
    param.value = ParamValue(valueOfDef(added));
    params_.push_back(std::move(param));
    return true;
}

}  // namespace Sim
