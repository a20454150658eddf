// The light bake target: a point light whose position, colour (the sprite's colour
// shifted by its HLS modifier) and intensity (opacity x 100) are keyed.
#pragma once

#include "OrvaneNullLayer.h"

namespace Common {

class NullLightLayer : public NullLayer {
public:
    NullLightLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp, AEGP_LayerH source);
    // Disposes when the caller did not; an error is lost then.
    ~NullLightLayer() override;

    PF_Err init(const std::u16string& name, double start, double duration) override;
    PF_Err key(double time, KeyValue value) override;
    PF_Err dispose() override;

private:
    Stream<AEGP_ThreeDVal> position_;
    Stream<AEGP_ColorVal> color_;
    Stream<double> intensity_;
};

}  // namespace Common
