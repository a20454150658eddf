/*
 * Builds the shape bake target. init creates an empty vector layer, makes it 3D, then names and
 * times it. It opens a batch on the layer's own position, optionally writes expressions, applies
 * the control effect, and then opens one batch per control parameter. Each step runs only after
 * every earlier step succeeded, so a failure leaves the later slots unopened, and their add then
 * answers PF_Err_BAD_CALLBACK_PARAM. key writes one value per slot, in the order of the dispose
 * list, turning radians into degrees and 0..1 factors into percent.
 */
#include "OrvaneNullShapeLayer.h"

#include "Common/MoleculeControlParams.h"
#include "aegp_comp_suite.h"
#include "aegp_layer_suite.h"
#include "orvane/effect/effect_key.h"
#include "orvane/utility/first_error.h"

namespace Common {

namespace {

// Dividing radians by this gives degrees: pi / 2 radians keys 90.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The expression reading one parameter of the control effect.
std::string controlParameter(int index) {
    // For index 3 this builds effect("<control name>")(3), the host's expression for that
    // parameter's value.
    return std::string("effect(\"") + MoleculeControl::getPluginName() + "\")(" + std::to_string(index) + ")";
}

}  // namespace

NullShapeLayer::NullShapeLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp,
                               AEGP_LayerH source, bool withExpressions)
    : NullLayer(pluginId, in_data, suites, comp, source), withExpressions_(withExpressions) {}

NullShapeLayer::~NullShapeLayer() { dispose(); }

PF_Err NullShapeLayer::init(const std::u16string& name, double start, double duration) {
    if (layer_) return PF_Err_BAD_CALLBACK_PARAM;
    const AEGP_LayerSuite13* layers = suites_.LayerSuite13();
    PF_Err err = suites_.CompSuite15()->AEGP_CreateVectorLayerInComp(comp_, &layer_);
    if (!err) err = layers->AEGP_SetLayerFlag(layer_, AEGP_LayerFlag_LAYER_IS_3D, true);
    if (!err) err = layers->AEGP_SetLayerName(layer_, reinterpret_cast<const A_UTF16Char*>(name.c_str()));
    if (!err) err = setTiming(start, duration);
    if (!err) err = initTransformStream(position_, AEGP_LayerStream_POSITION);
    // Expressions are written through short-lived streams of their own, so they take no slot and
    // leave nothing for dispose.
    if (!err && withExpressions_) err = setExpressions();
    // The effect streams below bind to control_->get(), so the effect must be applied before any
    // of them is opened.
    if (!err) err = applyControl();
    if (!err) err = initEffectStream(controlPosition_, MoleculeControl::kPosition);
    if (!err) err = initEffectStream(positionZ_, MoleculeControl::kPositionZ);
    if (!err) err = initEffectStream(scale_, MoleculeControl::kScale);
    if (!err) err = initEffectStream(rotation_, MoleculeControl::kRotation);
    if (!err) err = initEffectStream(orientationX_, MoleculeControl::kOrientationX);
    if (!err) err = initEffectStream(orientationY_, MoleculeControl::kOrientationY);
    if (!err) err = initEffectStream(orientationZ_, MoleculeControl::kOrientationZ);
    if (!err) err = initEffectStream(opacity_, MoleculeControl::kOpacity);
    if (!err) err = initEffectStream(color_, MoleculeControl::kColor);
    if (!err) err = initEffectStream(colorOpacity_, MoleculeControl::kColorOpacity);
    if (!err) err = initEffectStream(hue_, MoleculeControl::kHue);
    if (!err) err = initEffectStream(lightness_, MoleculeControl::kLightness);
    if (!err) err = initEffectStream(saturation_, MoleculeControl::kSaturation);
    return err;
}

PF_Err NullShapeLayer::setExpressions() const {
    const std::string scale = controlParameter(MoleculeControl::kScale);
    // One control value fans out to all three scale axes: a baked scale of 1.5 is keyed as 150 and
    // read back as [150, 150, 150].
    PF_Err err = setExpression(AEGP_LayerStream_SCALE, "temp = " + scale + ";\n[temp, temp, temp]");
    if (!err) err = setExpression(AEGP_LayerStream_ROTATION, controlParameter(MoleculeControl::kRotation));
    if (!err) {
        err =
            setExpression(AEGP_LayerStream_ORIENTATION, "[" + controlParameter(MoleculeControl::kOrientationX) + ", " +
                                                            controlParameter(MoleculeControl::kOrientationY) + ", " +
                                                            controlParameter(MoleculeControl::kOrientationZ) + "]");
    }
    if (!err) err = setExpression(AEGP_LayerStream_OPACITY, controlParameter(MoleculeControl::kOpacity));
    return err;
}

PF_Err NullShapeLayer::setExpression(int layerStream, const std::string& text) const {
    // Each call opens its own stream and disposes it even when init or setExpression failed, and
    // it reports the first error.
    Orvane::StreamBase stream(pluginId_, in_data_, suites_);
    PF_Err err = stream.init(layer_, layerStream);
    if (!err) err = stream.setExpression(text);
    return Orvane::firstError(err, stream.dispose());
}

// The control effect only carries values: it is applied switched off. A key of 0 (not
// installed) goes to the host, which refuses it.
PF_Err NullShapeLayer::applyControl() {
    int key = 0;
    PF_Err err = Orvane::getEffectKey(in_data_, suites_, MoleculeControl::getPluginName(), key);
    // control_ is replaced even when the key lookup failed, so dispose always finds a handle to
    // release.
    control_ = std::make_unique<Orvane::EffectHandle>(pluginId_, in_data_, suites_);
    if (!err) err = control_->apply(layer_, key);
    if (!err) err = control_->setEffectFlags(AEGP_EffectFlags_ACTIVE, 0);
    return err;
}

template <typename T>
PF_Err NullShapeLayer::initEffectStream(Stream<T>& slot, int parameterIndex) {
    return slot.open(pluginId_, in_data_, suites_, [&](Orvane::Stream<T>& stream) {
        // control_ is set here only because init calls this after applyControl succeeded.
        return stream.init(control_->get(), parameterIndex);
    });
}

PF_Err NullShapeLayer::key(double time, KeyValue value) {
    A_Time t{};
    PF_Err err = toCompTime(time, t);
    const Orvane::Vector3<double>& p = value.position;
    const Orvane::Vector3<double>& o = value.orientation;
    if (!err) err = position_.add(t, {p.x, p.y, p.z});
    // Position is keyed twice: as the layer's own 3D position, and split into the control's 2D
    // point and a separate Z, so the effect also holds the whole value.
    if (!err) err = controlPosition_.add(t, {p.x, p.y});
    if (!err) err = positionZ_.add(t, p.z);
    if (!err) err = scale_.add(t, value.scale * 100.0);
    if (!err) err = rotation_.add(t, value.rotation / kRadiansPerDegree);
    if (!err) err = orientationX_.add(t, o.x / kRadiansPerDegree);
    if (!err) err = orientationY_.add(t, o.y / kRadiansPerDegree);
    if (!err) err = orientationZ_.add(t, o.z / kRadiansPerDegree);
    if (!err) err = opacity_.add(t, value.opacity * 100.0);
    if (!err) err = color_.add(t, colorValue(value.color));
    // Colour alpha gets its own percentage stream, because colorValue's alpha is clamped: alpha
    // 0.25 keys 25.
    if (!err) err = colorOpacity_.add(t, double(value.color.alpha) * 100.0);
    // Hue stays in degrees, while the lightness and saturation factors become percentages: a
    // factor of 1.2 keys 120.
    if (!err) err = hue_.add(t, value.hls.red);
    if (!err) err = lightness_.add(t, double(value.hls.green) * 100.0);
    if (!err) err = saturation_.add(t, double(value.hls.blue) * 100.0);
    return err;
}

PF_Err NullShapeLayer::dispose() {
    PF_Err err = disposeSlots({&position_, &controlPosition_, &positionZ_, &scale_, &rotation_, &orientationX_,
                               &orientationY_, &orientationZ_, &opacity_, &color_, &colorOpacity_, &hue_,
                               &lightness_, &saturation_});
    // The effect reference is given back last, after every slot bound to it has been released.
    if (control_) err = Orvane::firstError(err, control_->dispose());
    control_.reset();
    return err;
}

}  // namespace Common
