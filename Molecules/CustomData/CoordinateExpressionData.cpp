// Default value and arbitrary-data callbacks of the coordinate-expression parameter.
#include "CustomData/CoordinateExpressionData.h"

#include "CustomData/StoredExpression.h"

namespace Common::CoordinateExpressionData {

namespace {

using Orvane::HandleMemory;

// A new stored value at *destination holding the text of source (bounded by its size).
PF_Err newCopy(const HandleMemory& memory, PF_Handle source, PF_Handle* destination) {
    return StoredExpression::newHandle(memory, StoredExpression::read(memory, source), destination);
}

PF_Err flatten(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
    const auto& params = extra.u.flatten_func_params;
    if (!params.flat_dataPV) return PF_Err_NONE;
    StoredExpression::write(params.flat_dataPV, params.buf_sizeLu, StoredExpression::read(memory, params.arbH));
    return PF_Err_NONE;
}

PF_Err unflatten(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
    const auto& params = extra.u.unflatten_func_params;
    if (!params.arbPH) return PF_Err_NONE;
    const std::string text =
        params.flat_dataPV ? StoredExpression::read(params.flat_dataPV, params.buf_sizeLu) : std::string();
    return StoredExpression::newHandle(memory, text, params.arbPH);
}

PF_Err interpolate(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
    const auto& params = extra.u.interp_func_params;
    if (!params.left_arbH || !params.right_arbH || !params.interpPH) return PF_Err_NONE;
    return newCopy(memory, params.left_arbH, params.interpPH);
}

PF_Err compare(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
    const auto& params = extra.u.compare_func_params;
    if (!params.compareP) return PF_Err_NONE;
    const bool equal = StoredExpression::read(memory, params.a_arbH) == StoredExpression::read(memory, params.b_arbH);
    *params.compareP = equal ? PF_ArbCompare_EQUAL : PF_ArbCompare_NOT_EQUAL;
    return PF_Err_NONE;
}

}  // namespace

PF_Err NewDefaultData(PF_InData* in_data, PF_OutData*, void*, PF_ArbitraryH* handle, const std::string& text) {
    if (!handle) return PF_Err_NONE;
    return StoredExpression::newHandle(HandleMemory(in_data), text, handle);
}

PF_Err HandleData(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, PF_ArbParamsExtra* extra,
                  int paramId) {
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->id != paramId) return PF_Err_NONE;
    const HandleMemory memory(in_data);
    switch (extra->which_function) {
        case PF_Arbitrary_NEW_FUNC:
            return NewDefaultData(in_data, out_data, nullptr, extra->u.new_func_params.arbPH, std::string());
        case PF_Arbitrary_DISPOSE_FUNC:
            memory.dispose(extra->u.dispose_func_params.arbH);
            return PF_Err_NONE;
        case PF_Arbitrary_COPY_FUNC: {
            const auto& params = extra->u.copy_func_params;
            if (!params.src_arbH || !params.dst_arbPH) return PF_Err_NONE;
            return newCopy(memory, params.src_arbH, params.dst_arbPH);
        }
        case PF_Arbitrary_FLAT_SIZE_FUNC:
            // The stored layout is always the full 256 bytes, whatever the handle holds.
            if (extra->u.flat_size_func_params.flat_data_sizePLu) {
                *extra->u.flat_size_func_params.flat_data_sizePLu = StoredExpression::kBytes;
            }
            return PF_Err_NONE;
        case PF_Arbitrary_FLATTEN_FUNC:
            return flatten(memory, *extra);
        case PF_Arbitrary_UNFLATTEN_FUNC:
            return unflatten(memory, *extra);
        case PF_Arbitrary_INTERP_FUNC:
            return interpolate(memory, *extra);
        case PF_Arbitrary_COMPARE_FUNC:
            return compare(memory, *extra);
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Common::CoordinateExpressionData
