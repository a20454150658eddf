/*
 * Builds the light bake target. init creates a light at the composition's origin, makes it a point
 * light, times it, and opens keyframe batches on its position, colour and intensity streams. key
 * converts the sample's time once and writes the three streams. dispose passes the same three
 * slots to disposeSlots in that order.
 */
#include "OrvaneNullLightLayer.h"

#include "OrvaneCommonParams.h"
#include "aegp_comp_suite.h"
#include "aegp_light_suite.h"

namespace Common {

NullLightLayer::NullLightLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp,
                               AEGP_LayerH source)
    : NullLayer(pluginId, in_data, suites, comp, source) {}

NullLightLayer::~NullLightLayer() { dispose(); }

PF_Err NullLightLayer::init(const std::u16string& name, double start, double duration) {
    // A second init would create a second light and overwrite layer_.
    if (layer_) return PF_Err_BAD_CALLBACK_PARAM;
    const A_FloatPoint centre{0.0, 0.0};
    PF_Err err = suites_.CompSuite15()->AEGP_CreateLightInComp(reinterpret_cast<const A_UTF16Char*>(name.c_str()),
                                                               comp_, &centre, &layer_);
    if (!err) err = suites_.LightSuite2()->AEGP_SetLightType(layer_, AEGP_LightType_POINT);
    if (!err) err = setTiming(start, duration);
    if (!err) err = initTransformStream(position_, AEGP_LayerStream_POSITION);
    if (!err) err = initTransformStream(color_, AEGP_LayerStream_COLOR);
    if (!err) err = initTransformStream(intensity_, AEGP_LayerStream_INTENSITY);
    return err;
}

PF_Err NullLightLayer::key(double time, KeyValue value) {
    A_Time t{};
    PF_Err err = toCompTime(time, t);
    if (!err) err = position_.add(t, {value.position.x, value.position.y, value.position.z});
    // The HLS modifier is applied to the colour before keying, so the light needs no hue,
    // lightness or saturation streams.
    if (!err) err = color_.add(t, colorValue(applyHls(value.color, value.hls)));
    // Intensity is opacity as a percentage: opacity 0.5 keys 50.
    if (!err) err = intensity_.add(t, value.opacity * 100.0);
    return err;
}

PF_Err NullLightLayer::dispose() { return disposeSlots({&position_, &color_, &intensity_}); }

}  // namespace Common
