// The value of an arbitrary-data parameter that is one text in a fixed-size handle,
// and the parameter's arbitrary-data callbacks. Format knows the bytes:
//   using Text;
//   static constexpr std::size_t kBytes;                 // handle and flat size
//   static constexpr bool kInterpolationNeedsBothKeys;   // else a missing key reads as empty
//   static Text read(const void* bytes, std::size_t byteCount);
//   static void write(void* bytes, std::size_t byteCount, const Text& text);
// read never looks past byteCount; write fills all byteCount bytes. Stored values come
// from projects and hosts and are not trusted, so handles are read within their real size.
#pragma once

#include "orvane/custom_data/handle_memory.h"
#include "pf_extras.h"

namespace Orvane {

template <typename Format>
class StoredValue : public Format {
public:
    using Text = typename Format::Text;
    using Format::read;
    using Format::write;

    // The text of a handle; empty for a null handle or one that cannot be locked.
    static Text read(const HandleMemory& memory, PF_Handle handle) {
        const LockedHandle locked(memory, handle);
        return locked.bytes() ? Format::read(locked.bytes(), locked.size()) : Text();
    }

    // 512 when the handle cannot be locked.
    static PF_Err write(const HandleMemory& memory, PF_Handle handle, const Text& text) {
        const LockedHandle locked(memory, handle);
        if (!locked.bytes()) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        Format::write(locked.bytes(), locked.size(), text);
        return PF_Err_NONE;
    }

    // A new kBytes handle holding the text in *handle; on failure *handle is null and
    // the result is 4 (no memory) or 512 (the new handle could not be locked).
    static PF_Err newHandle(const HandleMemory& memory, const Text& text, PF_Handle* handle) {
        *handle = memory.allocate(Format::kBytes);
        if (!*handle) return PF_Err_OUT_OF_MEMORY;
        const PF_Err err = write(memory, *handle, text);
        if (err) {
            memory.dispose(*handle);
            *handle = nullptr;
        }
        return err;
    }

    // newHandle with the command's memory; nothing without a destination.
    static PF_Err newDefault(PF_InData* in_data, const Text& text, PF_Handle* handle) {
        if (!handle) return PF_Err_NONE;
        return newHandle(HandleMemory(in_data), text, handle);
    }

    // The arbitrary-data callbacks of the parameter with this identifier; callbacks
    // for other parameters are left alone. Texts never interpolate: the left key holds.
    static PF_Err handleData(PF_InData* in_data, PF_ArbParamsExtra* extra, int paramId) {
        if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
        if (extra->id != paramId) return PF_Err_NONE;
        const HandleMemory memory(in_data);
        switch (extra->which_function) {
            case PF_Arbitrary_NEW_FUNC:
                return newDefault(in_data, Text(), extra->u.new_func_params.arbPH);
            case PF_Arbitrary_DISPOSE_FUNC:
                memory.dispose(extra->u.dispose_func_params.arbH);
                return PF_Err_NONE;
            case PF_Arbitrary_COPY_FUNC: {
                const auto& params = extra->u.copy_func_params;
                if (!params.src_arbH || !params.dst_arbPH) return PF_Err_NONE;
                return newCopy(memory, params.src_arbH, params.dst_arbPH);
            }
            case PF_Arbitrary_FLAT_SIZE_FUNC:
                // The flat layout is always the full kBytes, whatever the handle holds.
                if (extra->u.flat_size_func_params.flat_data_sizePLu) {
                    *extra->u.flat_size_func_params.flat_data_sizePLu = Format::kBytes;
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

private:
    // A new value at *destination holding the text of source (bounded by its size).
    static PF_Err newCopy(const HandleMemory& memory, PF_Handle source, PF_Handle* destination) {
        return newHandle(memory, read(memory, source), destination);
    }

    static PF_Err flatten(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
        const auto& params = extra.u.flatten_func_params;
        if (params.flat_dataPV) Format::write(params.flat_dataPV, params.buf_sizeLu, read(memory, params.arbH));
        return PF_Err_NONE;
    }

    static PF_Err unflatten(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
        const auto& params = extra.u.unflatten_func_params;
        if (!params.arbPH) return PF_Err_NONE;
        const Text text = params.flat_dataPV ? Format::read(params.flat_dataPV, params.buf_sizeLu) : Text();
        return newHandle(memory, text, params.arbPH);
    }

    static PF_Err interpolate(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
        const auto& params = extra.u.interp_func_params;
        if (!params.interpPH) return PF_Err_NONE;
        if (Format::kInterpolationNeedsBothKeys && (!params.left_arbH || !params.right_arbH)) return PF_Err_NONE;
        return newCopy(memory, params.left_arbH, params.interpPH);
    }

    static PF_Err compare(const HandleMemory& memory, const PF_ArbParamsExtra& extra) {
        const auto& params = extra.u.compare_func_params;
        if (!params.compareP) return PF_Err_NONE;
        const bool equal = read(memory, params.a_arbH) == read(memory, params.b_arbH);
        *params.compareP = equal ? PF_ArbCompare_EQUAL : PF_ArbCompare_NOT_EQUAL;
        return PF_Err_NONE;
    }
};

}  // namespace Orvane
