// Drawers of any block type that record the block they are handed instead of
// drawing, for the shape atoms' Drawers seams.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Atom/ShapeAtom.h"

namespace AtomTesting {

template <typename Block>
class BlockRecorder {
public:
    // One drawer call: which drawer, what it was handed.
    struct Call {
        std::string drawer;
        Block block;
        PF_LayerDef* output;
        const Common::StaticParameters* statics;  // the texture drawers' only
    };

    Common::FlatDrawerCall<Block> flat(std::string name) {
        return [this, name = std::move(name)](PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef*,
                                              PF_LayerDef* output, Block* block) {
            calls.push_back({name, *block, output, nullptr});
            return PF_Err_NONE;
        };
    }
    Common::TextureDrawerCall<Block> texture(std::string name) {
        return [this, name = std::move(name)](PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef*,
                                              PF_LayerDef* output, Block* block, const Common::StaticParameters& sp) {
            calls.push_back({name, *block, output, &sp});
            return PF_Err_NONE;
        };
    }

    // The name of the drawer called since the count before, "" when none was.
    std::string calledSince(std::size_t before) const { return calls.size() == before ? "" : calls.back().drawer; }
    const Block& last() const { return calls.back().block; }

    std::vector<Call> calls;
};

}  // namespace AtomTesting
