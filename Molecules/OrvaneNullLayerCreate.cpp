// The one place that knows every kind of bake target: the bake type chooses the layer.
#include <memory>

#include "Common/MoleculesParams.h"
#include "OrvaneNullLayer.h"
#include "OrvaneNullLightLayer.h"
#include "OrvaneNullShapeLayer.h"

namespace Common {

PF_Err NullLayer::create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp,
                         AEGP_LayerH source, int bakeType, std::unique_ptr<NullLayer>& out) {
    const PF_Err err = out ? out->dispose() : PF_Err_NONE;
    switch (bakeType) {
        case Molecules::kBakeShape:
        case Molecules::kBakeShapeExpression:
            out = std::make_unique<NullShapeLayer>(pluginId, in_data, suites, comp, source,
                                                   bakeType == Molecules::kBakeShapeExpression);
            break;
        default: out = std::make_unique<NullLightLayer>(pluginId, in_data, suites, comp, source); break;
    }
    return err;
}

}  // namespace Common
