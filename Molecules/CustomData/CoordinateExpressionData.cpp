// Default value and arbitrary-data callbacks of the coordinate-expression parameter.
#include "CustomData/CoordinateExpressionData.h"

#include "CustomData/StoredExpression.h"

namespace Common::CoordinateExpressionData {

// Only in_data, text and handle reach StoredExpression::newDefault; the out_data and refcon
// arguments go unused.
PF_Err NewDefaultData(PF_InData* in_data, PF_OutData*, void*, PF_ArbitraryH* handle, const std::string& text) {
    return StoredExpression::newDefault(in_data, text, handle);
}

// Only in_data, extra and paramId reach StoredExpression::handleData; the other callback arguments
// are ignored.
PF_Err HandleData(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_ArbParamsExtra* extra,
                  int paramId) {
    return StoredExpression::handleData(in_data, extra, paramId);
}

}  // namespace Common::CoordinateExpressionData
