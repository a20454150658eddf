// The Molecule Transporter under the Molecules effect of the shipped plug-in file: the scan
// builds its generator in the sprite modes, and the bake popup bakes its births inside the
// bake command's undo group.
#include <gtest/gtest.h>

#include <cstring>

#include "App/ElementPopups.h"
#include "Common/MoleculesParams.h"
#include "Sprite/MoleculeTransporterParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/arbitrary_data.h"

namespace {

using namespace Molecules;
namespace Transporter = SpriteTransporter::Param;

// Each test builds the circle atom, the transporter and Molecules on one layer, in that order.
// Molecules is set to sprite mode with All Molecules on, and its prefix is emptied before the test
// body runs.
class MoleculesBakeTest : public AtomEffectTest::AtomEffectTest {
protected:
    void SetUp() override {
        AtomEffectTest::SetUp();
        apply(::AtomEffectTest::kCircle);
        transporter = apply("OrvaneMoleculeTransporter");
        molecules = apply("OrvaneMolecules");
        // ASSERT_TRUE returns only from SetUp, so the lines below still run if an apply fails; the
        // test body is then skipped.
        ASSERT_TRUE(transporter && molecules);
        set(*molecules, kParamMode, {double(kModeSprite)});
        set(*molecules, kParamAllMolecules, {1.0});
        setPrefix(u"");
    }

    // The prefix as stored bytes (UTF-16 units, no terminator added).
    void setPrefix(const std::u16string& units) {
        // The handle holds two bytes per UTF-16 unit, for example 4 bytes for u"ab". An empty
        // prefix gives a zero-size handle, and the copy below is skipped.
        PF_Handle h = host.handles().newHandle(A_HandleSize(units.size() * 2), host.settings().maxAllocation);
        if (!units.empty()) std::memcpy(host.handles().lock(h), units.data(), units.size() * 2);
        host.handles().unlock(h);
        // The filled handle goes to the prefix parameter through replaceValue, and the call must
        // succeed.
        ASSERT_EQ(Sim::ArbitraryData(host, layer, *molecules, kParamPrefix).replaceValue(h), PF_Err_NONE);
    }
    // Sets the Bake popup to the item, then reports the change at the given time the way a user
    // edit would arrive. The driver's error is returned unchanged.
    PF_Err bake(int item, double time) {
        set(*molecules, kParamBake, {double(item)});
        return driver.userChangedParam(layer, *molecules, kParamBake, time);
    }
    // Index 0 is left out, so only the layers after the first, which the bake adds, are listed.
    std::vector<std::string> bakedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 1; i < comp.layers().size(); ++i) names.push_back(comp.layers()[i]->name());
        return names;
    }

    Sim::EffectInstance* transporter = nullptr;
    Sim::EffectInstance* molecules = nullptr;
};

TEST_F(MoleculesBakeTest, TheFirstFramesBirthsInsideTheUndoGroup) {
    ASSERT_EQ(bake(kBakeLight, 0.0), PF_Err_NONE);
    EXPECT_EQ(bakedNames(), (std::vector<std::string>{"Instance 1", "Instance 2", "Instance 3", "Instance 4"}));
    for (std::size_t i = 1; i < comp.layers().size(); ++i) {
        Sim::Layer& baked = *comp.layers()[i];
        SCOPED_TRACE(baked.name());
        // The in-points step by 1/120 s. Instance 3, for example, must start at 2/120, about
        // 0.0167 s.
        EXPECT_NEAR(baked.inPoint, double(i - 1) / 120, 1e-4);
        const auto& keys = baked.property(AEGP_LayerStream_POSITION)->value.keyframes();
        ASSERT_FALSE(keys.empty());
        EXPECT_NEAR(keys.front().time, 0.0, 1e-4) << "the first key at the birth";
    }
    // Exactly one undo group, named kUndoBake, must have been opened, none may be left open, and
    // every recorded edit must carry undoGroup 0.
    EXPECT_EQ(host.records().undoGroups, std::vector<std::string>{kUndoBake});
    EXPECT_EQ(host.records().openUndoGroups, 0);
    for (const Sim::EditRecord& edit : host.records().edits) EXPECT_EQ(edit.undoGroup, 0) << edit.call;
}

TEST_F(MoleculesBakeTest, PreviewBuildsNoGenerator) {
    set(*molecules, kParamMode, {double(kModePreview)});
    ASSERT_EQ(bake(kBakeLight, 0.0), PF_Err_NONE);
    // Preview mode makes the same bake add no layers.
    EXPECT_TRUE(bakedNames().empty());
}

}  // namespace
