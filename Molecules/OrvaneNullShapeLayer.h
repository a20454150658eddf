// The shape bake target: an empty 3D shape layer whose position is keyed and which
// carries a switched-off MoleculeControl effect holding every baked value as keyframes.
// With expressions, the layer's scale, rotation, orientation and opacity read that
// effect; without, they keep the host's defaults.
#pragma once

#include <string>

#include "OrvaneNullLayer.h"
#include "orvane/effect/effect_handle.h"

namespace Common {

class NullShapeLayer : public NullLayer {
public:
    NullShapeLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp, AEGP_LayerH source,
                   bool withExpressions);
    // Disposes when the caller did not; an error is lost then.
    ~NullShapeLayer() override;

    PF_Err init(const std::u16string& name, double start, double duration) override;
    PF_Err key(double time, KeyValue value) override;
    // The slots, then the control effect's reference.
    PF_Err dispose() override;

    // Sets the expression text of one stream of the new layer.
    PF_Err setExpression(int layerStream, const std::string& text) const;

private:
    PF_Err setExpressions() const;
    PF_Err applyControl();
    template <typename T>
    PF_Err initEffectStream(Stream<T>& slot, int parameterIndex);

    bool withExpressions_;
    std::unique_ptr<Orvane::EffectHandle> control_;
    Stream<AEGP_ThreeDVal> position_;
    Stream<AEGP_TwoDVal> controlPosition_;
    Stream<double> positionZ_;
    Stream<double> scale_;
    Stream<double> rotation_;
    Stream<double> orientationX_;
    Stream<double> orientationY_;
    Stream<double> orientationZ_;
    Stream<double> opacity_;
    Stream<AEGP_ColorVal> color_;
    Stream<double> colorOpacity_;
    Stream<double> hue_;
    Stream<double> lightness_;
    Stream<double> saturation_;
};

}  // namespace Common
