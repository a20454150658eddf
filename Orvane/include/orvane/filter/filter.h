// Pixel filters: work cut into n disjoint pieces that the host runs on its worker
// threads, each piece dispatched to the 8-bit, 16-bit or float leaf.
#pragma once

#include <cstdint>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "orvane/rect.h"
#include "pf_effect.h"

namespace Orvane::Filter {

class FilterBase {
public:
    virtual ~FilterBase() = default;

    // Processes piece i of n; returns a host error code.
    virtual PF_Err filter(int i, int n) = 0;
    // Process one band; `first` is true for the band of piece 0.
    virtual PF_Err filter8(const Rect<int>& band, bool first) = 0;
    virtual PF_Err filter16(const Rect<int>& band, bool first) = 0;
    virtual PF_Err filter32(const Rect<int>& band, bool first) = 0;
};

// What every filter works with. Shared read-only by all pieces.
template <typename P>
class FilterWithParameters : public FilterBase {
public:
    FilterWithParameters(PF_InData* in_data, AEGP_SuiteHandler& suites, Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, P* params)
        : in_data(in_data), suites(suites), bpc(bpc), input(input), output(output), params(params) {}

protected:
    PF_InData* in_data;
    AEGP_SuiteHandler& suites;
    Bpc bpc;
    PF_LayerDef* input;
    PF_LayerDef* output;
    P* params;
};

enum class Split : int32_t { Rows = 0, Columns = 1 };

// Cuts the output world (or, without one, the input world) into row or column bands.
template <typename P>
class Filter : public FilterWithParameters<P> {
public:
    Filter(PF_InData* in_data, AEGP_SuiteHandler& suites, Bpc bpc, PF_LayerDef* input, PF_LayerDef* output,
           P* params, Split split = Split::Rows)
        : FilterWithParameters<P>(in_data, suites, bpc, input, output, params), split_(split) {}

    // Every piece's leaf is called, also with an empty band when n exceeds the rows.
    PF_Err filter(int i, int n) override {
        const PF_LayerDef* world = this->output ? this->output : this->input;
        if (!world || n <= 0) return PF_Err_NONE;
        const Rect<int> band = split_ == Split::Rows
                                   ? Rect<int>(0, cut(world->height, i, n), world->width, cut(world->height, i + 1, n))
                                   : Rect<int>(cut(world->width, i, n), 0, cut(world->width, i + 1, n), world->height);
        const bool first = i == 0;
        switch (this->bpc) {
            case Bpc::Bits8:
                return this->filter8(band, first);
            case Bpc::Bits16:
                return this->filter16(band, first);
            case Bpc::Float32:
                return this->filter32(band, first);
        }
        return PF_Err_NONE;
    }

private:
    // floor(size * i / n) without 32-bit overflow.
    static int cut(int size, int i, int n) {
        return static_cast<int>(static_cast<int64_t>(size) * i / n);
    }

    Split split_;
};

}  // namespace Orvane::Filter
