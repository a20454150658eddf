// The bound on the sprites one frame holds, rendered with the shipped plug-in through the simulated host: a frame
// whose generators' settings ask for more is refused at once with its reason, however the generators nest, and a
// frame at the bound is not. The instances a Molecule Point lists before it knows which give sprites count toward
// the same bound, and so do those of a layout that knows its count only once it walks (the Layer layout), before
// a Random order's table of as many entries is built; a Molecule Repeater's Random orders' tables count as lists of
// their entries. A failed allocation ends the command with its reason too.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "Sprite/FrameSprites.h"
#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "render_peak.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/loaded_plugin_fixture.h"

namespace {

const std::string kTooMany =
    "Molecules: more than 16,777,216 sprites in one frame (the generators' Number settings)";

std::string element(const std::string& matchName, const std::string& params) {
    return R"({"matchName": ")" + matchName + R"(", "params": {)" + params + "}}";
}
std::string locusElement(int number) {
    return element("OrvaneMoleculeLocus", R"("Number": )" + std::to_string(number));
}
std::string pathLocus(int number) {
    return element("OrvaneMoleculeLocus",
                   R"("Number": )" + std::to_string(number) + R"(, "Position Type": "Path", "Path": "Path 1")");
}
std::string transform(int number) {
    return element("OrvaneMoleculeTransform", R"("Number": )" + std::to_string(number));
}
std::string line(int number) {
    return element("OrvaneMoleculeRepeater", R"("Repeater Type": "Line", "Number X": )" + std::to_string(number));
}
std::string gridElement(int x, int y) {
    return element("OrvaneMoleculeRepeater", R"("Repeater Type": "Grid", "Number X": )" + std::to_string(x) +
                                                 R"(, "Number Y": )" + std::to_string(y));
}
std::string pointElement(int number) {
    return element("OrvaneMoleculePoint", R"("Number X": )" + std::to_string(number));
}
// A Dynamic Point whose instances all die unborn: nothing can be counted ahead, and no sprite is ever made.
std::string dynamicPoint(int x, int y) {
    return element("OrvaneMoleculePoint", R"j("Mode": "Dynamic", "Molecule Life 1(sec)": 0, "Repeater Type": "Grid",
                   "Number X": )j" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}
// A Dynamic Point whose instances all live at the frame (t = 1 s, each living 1 s from 0): all are counted ahead.
std::string livingPoint(int x, int y) {
    return element("OrvaneMoleculePoint", R"("Mode": "Dynamic", "Repeater Type": "Grid", "Number X": )" +
                                              std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}
std::string staticPoint(int x, int y) {
    return element("OrvaneMoleculePoint",
                   R"("Repeater Type": "Grid", "Number X": )" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}
// A Locus whose "Number" has keys: it may count otherwise at another time.
std::string animatedLocus(int number) {
    const std::string n = std::to_string(number);
    return element("OrvaneMoleculeLocus", R"("Number": [{"t": 0, "v": )" + n + R"(}, {"t": 2, "v": )" + n + "}]");
}
std::string gridWith(int x, int y, const std::string& settings) {
    return element("OrvaneMoleculeRepeater", R"("Repeater Type": "Grid", "Number X": )" + std::to_string(x) +
                                                 R"(, "Number Y": )" + std::to_string(y) + settings);
}
// "Order", "Order X" and "Order Y" (90, 108 and 126; their topics have the same names) all in mode.
std::string orders(const std::string& mode) {
    return R"(, "90": ")" + mode + R"(", "108": ")" + mode + R"(", "126": ")" + mode + R"(")";
}
// "Order" alone Random: one table of an entry per instance.
const std::string kRandom = R"(, "90": "Random")";
// Instances that run the child 0.1 s apart ("Delay(sec)", 57).
const std::string kDelayed = R"(, "57": 0.1)";
// A Point over "Layer 1" in a Random "Order" (365; its topic has the same name): its instances are known only once
// the layer is found.
std::string layerPoint(int x, int y) {
    return element("OrvaneMoleculePoint", R"("Repeater Type": "Layer", "Layer": "Layer 1", "365": "Random",
                   "Number X": )" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}

// A 2^24 + 1 = 97 x 257 x 673 sprites; 2^24 = 256^3.
struct NestingCase {
    const char* name;
    std::string generators;  // in stack order: a wrapper takes the generator before it
    bool refused;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

std::string spritesSceneOf(const std::string& generators) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 2}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]},
        "masks": [{"vertices": [{"p": [10, 10]}, {"p": [54, 20], "in": [-20, 30]}, {"p": [30, 54]}]}],
        "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           generators +
           R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true,
        "Path 1": 101001, "Layer 1": "Map"}}]}, {"name": "Map", "source": {"solid": [1, 1, 1, 1]}}]})";
}

const NestingCase kNestingCases[] = {
    {"TwoLociOver", locusElement(8388608) + ", " + locusElement(8388609), true},
    {"TwoLociAt", locusElement(8388608) + ", " + locusElement(8388608), false},
    {"TransformOverLocusOver", locusElement(172961) + ", " + transform(97), true},
    {"TransformOverLocusAt", locusElement(4096) + ", " + transform(4096), false},
    {"TransformOverPathLocusOver", pathLocus(172961) + ", " + transform(97), true},
    {"RepeaterOverPointOver", pointElement(673) + ", " + gridElement(97, 257), true},
    {"RepeaterOverPointAt", pointElement(4096) + ", " + gridElement(64, 64), false},
    {"TransformOverRepeaterOverLocusOver", locusElement(673) + ", " + line(257) + ", " + transform(97), true},
    {"TransformOverRepeaterOverLocusAt", locusElement(256) + ", " + line(256) + ", " + transform(256), false},
    {"RepeaterOverTransformOverPointOver", pointElement(673) + ", " + transform(257) + ", " + line(97), true},
    {"TransformOverTransformOverLocusAt", locusElement(256) + ", " + transform(256) + ", " + transform(256), false},
    {"DynamicPointListingOver", dynamicPoint(4097, 4096), true},
    {"DynamicPointListingAt", dynamicPoint(4096, 4096), false},
    {"LayerPointListingOver", layerPoint(4097, 4096), true},
    // The cancel comes while the order's table of 2^24 entries is built.
    {"LayerPointListingAt", layerPoint(4096, 4096), false},
    // 4096 x 4033 + 512 x 512 = 2^24 + 4096. A list is held beside the sprites made before it, not after it.
    {"LivingDynamicThenStaticOver", livingPoint(4096, 4033) + ", " + staticPoint(512, 512), true},
    {"StaticThenLivingDynamicOver", staticPoint(512, 512) + ", " + livingPoint(4096, 4033), true},
    {"StaticThenLivingDynamicAt", staticPoint(512, 512) + ", " + livingPoint(4096, 4032), false},
    {"StaticThenDyingDynamicOver", staticPoint(512, 512) + ", " + dynamicPoint(4096, 4033), true},
    {"DyingDynamicThenStaticAt", dynamicPoint(4096, 4033) + ", " + staticPoint(512, 512), false},
    // 46340 x 46340 instances of one sprite, in every order; delayed, the child counts alike at every time.
    {"TwoBillionRepeatedNormal", pointElement(1) + ", " + gridWith(46340, 46340, orders("Normal")), true},
    {"TwoBillionRepeatedInverse", pointElement(1) + ", " + gridWith(46340, 46340, orders("Inverse")), true},
    {"TwoBillionRepeatedRandom", pointElement(1) + ", " + gridWith(46340, 46340, orders("Random")), true},
    {"TwoBillionRepeatedDelayedRandom", pointElement(1) + ", " + gridWith(46340, 46340, kDelayed + orders("Random")),
     true},
    // Instances counted each at its own time.
    {"DelayedRepeaterOverAnimatedLocusOver", animatedLocus(673) + ", " + gridWith(97, 257, kDelayed), true},
    {"DelayedRepeaterOverAnimatedLocusAt", animatedLocus(4096) + ", " + gridWith(64, 64, kDelayed), false},
    // A Random order's table of an entry per instance, over a child that makes no sprite or one: the table is a
    // list beside the sprites before it. 4096 x 4097 = 2^24 + 4096; 512 x 512 + 4096 x 4032 = 2^24.
    {"RandomOrderOverDyingPointOver", dynamicPoint(1, 1) + ", " + gridWith(4096, 4097, kRandom), true},
    {"RandomOrderOverDyingPointAt", dynamicPoint(1, 1) + ", " + gridWith(4096, 4096, kRandom), false},
    {"StaticThenRandomOrderOver",
     staticPoint(512, 512) + ", " + dynamicPoint(1, 1) + ", " + gridWith(4096, 4033, kRandom), true},
    {"StaticThenRandomOrderAt",
     staticPoint(512, 512) + ", " + dynamicPoint(1, 1) + ", " + gridWith(4096, 4032, kRandom), false},
    // The axes' tables count beside the main one: 4096 x 4095 + 4096 + 4095 = 2^24 + 4095.
    {"RandomAxisOrdersOver", dynamicPoint(1, 1) + ", " + gridWith(4096, 4095, orders("Random")), true},
    {"RandomMainOrderBesideNormalAxesAt", dynamicPoint(1, 1) + ", " + gridWith(4096, 4095, kRandom), false},
    // Delayed over a child that counts otherwise at other times: the instances are counted each at its own time,
    // after the table that orders their delays.
    {"DelayedRandomOrderOverDyingPointOver", dynamicPoint(1, 1) + ", " + gridWith(4096, 4097, kDelayed + kRandom),
     true},
    {"DelayedRandomOrderOverAnimatedLocusOver", animatedLocus(1) + ", " + gridWith(4096, 4097, kDelayed + kRandom),
     true},
    {"DelayedRandomOrderOverAnimatedLocusAt", animatedLocus(1) + ", " + gridWith(4096, 4096, kDelayed + kRandom),
     false},
};

class FrameSprites : public LoadedPluginFixture<> {
protected:
    Sim::Layer& build(const std::string& scene) {
        const auto lookup = [&](const std::string& name) { return file->find(name); };
        return *Render::buildProject(Render::parseScene(scene), Sim::BitDepth::Eight, lookup, driver, project).at(0);
    }
    Sim::RenderResult render(const std::string& scene) { return render(build(scene)); }
    Sim::RenderResult render(Sim::Layer& layer) { return driver.render(layer, 1.0, Sim::BitDepth::Eight); }
};

class FrameSpritesNesting : public FrameSprites, public testing::WithParamInterface<NestingCase> {};

// A frame within the bound starts to generate: the user's cancel, asked for only after the generators have
// counted, ends it, not the bound.
TEST_P(FrameSpritesNesting, RefusedAtOnceAboveTheBoundOnly) {
    const NestingCase& c = GetParam();
    host.faults().triggerAbort(400);
    const Sim::RenderResult result = render(spritesSceneOf(c.generators));
    if (c.refused) {
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(result.message, kTooMany);
        EXPECT_LT(host.faults().abortPolls(), 400);
    } else {
        EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
        EXPECT_EQ(result.message, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Generators, FrameSpritesNesting, testing::ValuesIn(kNestingCases),
                         [](const testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

// 20,000 copies of a trail of 20,000: refused before a sprite is made, so the peak memory barely moves.
TEST_F(FrameSprites, FourHundredMillionAreRefusedBeforeAnyIsMade) {
    const long before = RenderTest::ownPeakKilobytes();
    const Sim::RenderResult result = render(spritesSceneOf(pathLocus(20000) + ", " + transform(20000)));
    EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(result.message, kTooMany);
    EXPECT_LT(RenderTest::ownPeakKilobytes() - before, 256L * 1024);  // 16,777,216 sprites would take gigabytes
}

// 46,340 x 46,340 instances listed at about 400 bytes each before any could become a sprite: of a Dynamic Point,
// and of a Point over a layer in a Random order, whose table alone would take 8 GB. Refused before the list or
// the table grows.
TEST_F(FrameSprites, TwoBillionListedInstancesAreRefusedBeforeAnyIsListed) {
    for (const std::string& generator : {dynamicPoint(46340, 46340), layerPoint(46340, 46340)}) {
        const long before = RenderTest::ownPeakKilobytes();
        const Sim::RenderResult result = render(spritesSceneOf(generator));
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY) << generator;
        EXPECT_EQ(result.message, kTooMany) << generator;
        EXPECT_LT(RenderTest::ownPeakKilobytes() - before, 256L * 1024) << generator;
    }
}

// 46,340 x 46,340 instances of a Molecule Repeater in a Random order, whose main table alone would take 8 GB:
// refused before any is built, whether the instances would make sprites or not, delayed or not.
TEST_F(FrameSprites, TwoBillionRepeatedInstancesAreRefusedBeforeAnyOrderIsBuilt) {
    for (const std::string& generators :
         {pointElement(1) + ", " + gridWith(46340, 46340, orders("Random")),
          dynamicPoint(1, 1) + ", " + gridWith(46340, 46340, kRandom),
          dynamicPoint(1, 1) + ", " + gridWith(46340, 46340, kDelayed + kRandom),
          animatedLocus(1) + ", " + gridWith(46340, 46340, kDelayed + kRandom)}) {
        const long before = RenderTest::ownPeakKilobytes();
        const Sim::RenderResult result = render(spritesSceneOf(generators));
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY) << generators;
        EXPECT_EQ(result.message, kTooMany) << generators;
        EXPECT_LT(RenderTest::ownPeakKilobytes() - before, 256L * 1024) << generators;
    }
}

TEST(FrameSpriteCount, SumsUpToTheBoundAndRefusesPastIt) {
    Common::FrameSpriteCount count;
    EXPECT_EQ(count.add(Common::kMaxFrameSprites - 1), 0);
    EXPECT_EQ(count.add(1), 0);
    EXPECT_EQ(count.add(0), 0);
    EXPECT_EQ(count.add(1), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(count.total(), Common::kMaxFrameSprites);
    Common::FrameSpriteCount huge;
    EXPECT_EQ(huge.add(ULLONG_MAX), PF_Err_OUT_OF_MEMORY);  // no wrap past the bound
    EXPECT_EQ(Common::checkFrameSprites(Common::kMaxFrameSprites), 0);
    EXPECT_EQ(Common::checkFrameSprites(Common::kMaxFrameSprites + 1), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Common::checkFrameSprites(2, ULLONG_MAX - 1), PF_Err_OUT_OF_MEMORY);
}

// A list counts beside the sprites before it and is gone after it: the peak holds it, the total does not.
TEST(FrameSpriteCount, AListCountsBesideTheSpritesBeforeIt) {
    Common::FrameSpriteCount count;
    EXPECT_EQ(count.list(Common::kMaxFrameSprites), 0);
    EXPECT_EQ(count.add(3), 0);
    EXPECT_EQ(count.total(), 3u);
    EXPECT_EQ(count.peak(), Common::kMaxFrameSprites);
    EXPECT_EQ(count.list(Common::kMaxFrameSprites - 3), 0);
    EXPECT_EQ(count.list(Common::kMaxFrameSprites - 2), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(count.list(ULLONG_MAX), PF_Err_OUT_OF_MEMORY);
}

// n runs of one count: the last run's list lies beside the sprites of the n - 1 before it.
TEST(FrameSpriteCount, RepeatsARunAsRunsOneAfterAnother) {
    const struct {
        const char* name;
        unsigned long long listed, made, runs;  // one run lists, then makes
        unsigned long long total, peak;         // 0, 0: refused
    } cases[] = {
        {"None", 5, 5, 0, 10, 10},
        {"ListsAndMakes", 4, 4, 3, 10 + 12, 10 + 12},
        {"ListsOnly", 100, 0, 1000000, 10, 110},
        {"LastListAtTheBound", Common::kMaxFrameSprites - 109, 1, 100, 110, Common::kMaxFrameSprites},
        {"LastListPastTheBound", Common::kMaxFrameSprites - 108, 1, 100, 0, 0},
        {"TotalPastTheBound", 1, 1 << 12, 1 << 12, 0, 0},
        {"ProductPastTwoTo64", 1, 1 << 20, ULLONG_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Common::FrameSpriteCount one;
        ASSERT_EQ(one.list(c.listed), 0);
        ASSERT_EQ(one.add(c.made), 0);
        Common::FrameSpriteCount count;
        ASSERT_EQ(count.add(10), 0);
        const bool refused = c.total == 0;
        EXPECT_EQ(count.repeat(one, c.runs), refused ? PF_Err_OUT_OF_MEMORY : 0);
        if (refused) continue;
        EXPECT_EQ(count.total(), c.total);
        EXPECT_EQ(count.peak(), c.peak);
    }
}

// The host refuses the memory the render asks it for: the frame fails with the reason.
TEST_F(FrameSprites, AFailedAllocationSaysOutOfMemory) {
    Sim::Layer& layer = build(spritesSceneOf(locusElement(10)));
    host.faults().failAllCalls(Sim::Call::NewHandle, PF_Err_OUT_OF_MEMORY);
    const Sim::RenderResult result = render(layer);
    host.faults().clearCallFaults(Sim::Call::NewHandle);
    EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(result.message, "out of memory");
}

}  // namespace
