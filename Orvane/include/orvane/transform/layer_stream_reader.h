// Reads the property streams of one layer at one composition time, one after the
// other, keeping the first host error: once a read fails, later reads return their
// fallback without asking the host.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "aegp_layer_suite.h"
#include "orvane/stream/stream.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Orvane {

class LayerStreamReader {
public:
    LayerStreamReader(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer, A_Time time)
        : pluginId_(pluginId), in_data_(in_data), suites_(suites), layer_(layer), time_(time) {}

    double scalar(int which, double fallback = 0.0) { return read<double>(which, fallback); }
    bool flag(int which) { return read<bool>(which, false); }
    AEGP_ColorVal color(int which) { return read<AEGP_ColorVal>(which, AEGP_ColorVal{}); }
    Vector3<double> vector(int which, const Vector3<double>& fallback = {}) {
        const AEGP_ThreeDVal v = read<AEGP_ThreeDVal>(which, AEGP_ThreeDVal{fallback.x, fallback.y, fallback.z});
        return {v.x, v.y, v.z};
    }
    AEGP_LayerFlags layerFlags() {
        AEGP_LayerFlags flags = AEGP_LayerFlag_NONE;
        if (!error_) error_ = suites_.LayerSuite13()->AEGP_GetLayerFlags(layer_, &flags);
        return error_ ? AEGP_LayerFlag_NONE : flags;
    }

    PF_Err error() const { return error_; }
    void fail(PF_Err err) {
        if (!error_) error_ = err;
    }

private:
    template <typename T>
    T read(int which, const T& fallback) {
        if (error_) return fallback;
        T value{};
        error_ = getLayerStreamValue<T>(pluginId_, in_data_, suites_, layer_, which, time_, AEGP_LTimeMode_CompTime,
                                        false, &value);
        return error_ ? fallback : value;
    }

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_LayerH layer_;
    A_Time time_;
    PF_Err error_ = PF_Err_NONE;
};

}  // namespace Orvane
