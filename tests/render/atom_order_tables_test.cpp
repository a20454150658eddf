// The atom repeaters' Random orders' tables within the frame's bound, rendered with the shipped plug-in through the
// simulated host: a walk whose tables, beside those of the walks it runs inside, would hold more than the bound's
// entries (one a copy of each Random order) is refused before any is built, with its reason; at the bound it is
// built, in the sprite modes too. A bake draws no atom and builds no table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "render_peak.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/loaded_plugin_fixture.h"

namespace {

std::string tooMany(const std::string& element) {
    return element +
           ": more than 16,777,216 Random order entries in one frame (an entry a copy of each Random order)";
}

std::string grid(int x, int y) {
    return R"("Repeater Type": "Grid", "Number X": )" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y) +
           R"(, "Width": 64, "Height": 64)";
}
// A Circle atom of Molecule 1 with its own repeater's settings (none: one copy).
std::string circle(const std::string& repeater = "") {
    return R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4)" +
           (repeater.empty() ? "" : ", " + repeater) + "}}";
}
// The Repeater element around the atom before it.
std::string repeaterAtom(const std::string& settings) {
    return R"({"matchName": "OrvaneRepeaterAtom", "params": {"Molecule ID": "Molecule 1", )" + settings + "}}";
}
// "Order", "Order X" and "Order Y" of the Repeater element (51, 67, 83) and of a Circle atom's own repeater (87, 103,
// 119); their topics have the same names.
const std::string kElementRandom = R"(, "51": "Random")";
const std::string kElementAllRandom = R"(, "51": "Random", "67": "Random", "83": "Random")";
const std::string kCircleRandom = R"(, "87": "Random")";
const std::string kSpriteMode =
    R"({"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}})";
const std::string kPreview = R"({"matchName": "OrvaneMolecules", "params": {"All Molecules": true}})";
std::string locus(int number) {
    return R"({"matchName": "OrvaneMoleculeLocus", "params": {"Number": )" + std::to_string(number) + "}}";
}

std::string sceneOf(const std::string& effects) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 2}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]}, "effects": [)" +
           effects + "]}]}";
}

struct Case {
    const char* name;
    std::string effects;  // the layer's stack, Molecules last
    std::string refusedBy;  // the element named in the reason; empty: built
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// 2^24 = 4096 x 4096 = 4096 x 4095 + 4096; 4096 x 4097 = 2^24 + 4096.
const Case kCases[] = {
    {"RepeaterElementOver", circle() + ", " + repeaterAtom(grid(4096, 4097) + kElementRandom) + ", " + kPreview,
     "Repeater Atom"},
    {"RepeaterElementAt", circle() + ", " + repeaterAtom(grid(4096, 4096) + kElementRandom) + ", " + kPreview, ""},
    {"ShapeAtomRepeaterOver", circle(grid(4096, 4097) + kCircleRandom) + ", " + kPreview, "Circle Atom"},
    {"ShapeAtomRepeaterAt", circle(grid(4096, 4096) + kCircleRandom) + ", " + kPreview, ""},
    // The axes' tables count beside the main one: 4096 x 4095 + 4096 + 4095 = 2^24 + 4095.
    {"AxisOrdersOver", circle() + ", " + repeaterAtom(grid(4096, 4095) + kElementAllRandom) + ", " + kPreview,
     "Repeater Atom"},
    {"MainOrderBesideNormalAxesAt", circle() + ", " + repeaterAtom(grid(4096, 4095) + kElementRandom) + ", " + kPreview,
     ""},
    // A shape atom's repeater walks within each copy of the Repeater element around it, beside its table:
    // 2048 x 2048 + 4096 x 3072 = 2^24.
    {"NestedOver", circle(grid(4096, 3073) + kCircleRandom) + ", " + repeaterAtom(grid(2048, 2048) + kElementRandom) +
                       ", " + kPreview,
     "Circle Atom"},
    {"NestedAt", circle(grid(4096, 3072) + kCircleRandom) + ", " + repeaterAtom(grid(2048, 2048) + kElementRandom) +
                     ", " + kPreview,
     ""},
    // Drawn for each of 1,000 sprites: the tables are not added to the sprites, which the frame held at its peak
    // before it drew.
    {"PerSpriteAt", circle(grid(4096, 4096) + kCircleRandom) + ", " + locus(1000) + ", " + kSpriteMode, ""},
    {"PerSpriteOver", circle(grid(4096, 4097) + kCircleRandom) + ", " + locus(1000) + ", " + kSpriteMode,
     "Circle Atom"},
};

class AtomOrderTables : public LoadedPluginFixture<> {
protected:
    Sim::Layer& build(const std::string& scene) {
        const auto lookup = [&](const std::string& name) { return file->find(name); };
        return *Render::buildProject(Render::parseScene(scene), Sim::BitDepth::Eight, lookup, driver, project).at(0);
    }
    Sim::RenderResult render(const std::string& scene) {
        return driver.render(build(scene), 1.0, Sim::BitDepth::Eight);
    }
};

class AtomOrderTablesBound : public AtomOrderTables, public testing::WithParamInterface<Case> {};

// The tables of a walk at the bound are built, until the user's cancel ends the frame (polled while the tables are
// built: 2^24 entries take 1,024 polls, a nested pair too); over it, nothing is built.
TEST_P(AtomOrderTablesBound, RefusedBeforeAnyIsBuiltAboveTheBoundOnly) {
    const Case& c = GetParam();
    constexpr int kCancelAt = 1500;
    host.faults().triggerAbort(kCancelAt);
    const Sim::RenderResult result = render(sceneOf(c.effects));
    if (!c.refusedBy.empty()) {
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(result.message, tooMany(c.refusedBy));
        EXPECT_LT(host.faults().abortPolls(), kCancelAt);
    } else {
        EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
        EXPECT_EQ(result.message, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, AtomOrderTablesBound, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// 46,340 x 46,341 copies in a Random order, whose table alone would take 8 GB: refused before it is built, for the
// Repeater element, a shape atom's own repeater, and two such atoms in one frame.
TEST_F(AtomOrderTables, TwoBillionCopiesAreRefusedBeforeTheirTableIsBuilt) {
    const std::string copies = grid(46340, 46341);
    const struct {
        std::string effects, refusedBy;
    } cases[] = {
        {circle() + ", " + repeaterAtom(copies + kElementRandom) + ", " + kPreview, "Repeater Atom"},
        {circle(copies + kCircleRandom) + ", " + kPreview, "Circle Atom"},
        {circle(copies + kCircleRandom) + ", " + circle(copies + kCircleRandom) + ", " + kPreview, "Circle Atom"},
    };
    for (const auto& c : cases) {
        const long before = RenderTest::ownPeakKilobytes();
        const Sim::RenderResult result = render(sceneOf(c.effects));
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY) << c.effects;
        EXPECT_EQ(result.message, tooMany(c.refusedBy)) << c.effects;
        EXPECT_LT(RenderTest::ownPeakKilobytes() - before, 256L * 1024) << c.effects;
    }
}

// A bake keys the sprites' layers and draws no atom: the same copies build no table and are not refused.
TEST_F(AtomOrderTables, ABakeBuildsNoAtomTable) {
    Sim::Layer& layer =
        build(sceneOf(circle(grid(46340, 46341) + kCircleRandom) + ", " + locus(1) + ", " + kSpriteMode));
    const long before = RenderTest::ownPeakKilobytes();
    std::string shown;
    EXPECT_EQ(Render::bakeLayer(driver, layer, 1.0, Render::BakeKind::Light, &shown), PF_Err_NONE);
    EXPECT_EQ(shown, "");
    EXPECT_LT(RenderTest::ownPeakKilobytes() - before, 256L * 1024);
}

}  // namespace
