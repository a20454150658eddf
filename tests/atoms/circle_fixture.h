// A Circle atom on a stand-in "OrvaneCircleAtom" effect, with drawers that record the block
// they are handed instead of drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Atom/CircleAtom.h"
#include "Atom/CircleAtomParams.h"
#include "atom_fixture.h"

namespace AtomTesting {

using namespace CircleAtom::Param;

// One drawer call: which drawer, what it was handed.
struct DrawerCall {
    std::string drawer;
    Drawer::CircleDrawerParameters block;
    Orvane::Bpc bpc;
    PF_LayerDef* input;
    PF_LayerDef* output;
    const Common::StaticParameters* statics;  // the texture drawers' only
};

class CircleTest : public AtomTest {
protected:
    // Drawers that log every call and answer with result.
    CircleAtom::Drawers recordingDrawers(int result = PF_Err_NONE) {
        const auto flat = [this, result](std::string name) {
            return [this, result, name](PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc bpc, PF_LayerDef* input,
                                        PF_LayerDef* output, CircleAtom::Block* block) {
                calls.push_back({name, *block, bpc, input, output, nullptr});
                return result;
            };
        };
        const auto texture = [this, result](std::string name) {
            return [this, result, name](PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc bpc, PF_LayerDef* input,
                                        PF_LayerDef* output, CircleAtom::Block* block,
                                        const Common::StaticParameters& sp) {
                calls.push_back({name, *block, bpc, input, output, &sp});
                return result;
            };
        };
        return {flat("normal"), flat("faded"), texture("normalTexture"), texture("fadedTexture")};
    }

    // The atom on the circle effect (applied by the caller), initialised at layer seconds.
    std::unique_ptr<CircleAtom::Atom> initCircle(Sim::EffectInstance& effect, double seconds = 0.0,
                                                 A_Err expected = A_Err_NONE) {
        handleFor(effect, seconds);
        auto atom = std::make_unique<CircleAtom::Atom>(kPluginId, inData(), suites, handle, recordingDrawers());
        EXPECT_EQ(atom->init(), expected);
        return atom;
    }

    // The one call of the last draw, or an empty drawer name when nothing was drawn.
    DrawerCall lastCall() const { return calls.empty() ? DrawerCall{} : calls.back(); }

    std::vector<DrawerCall> calls;
};

}  // namespace AtomTesting
