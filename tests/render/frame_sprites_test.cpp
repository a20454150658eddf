// The bound on the sprites one frame holds, rendered with the shipped plug-in through the simulated host: a frame
// whose generators' settings ask for more is refused at once with its reason, however the generators nest, and a
// frame at the bound is not. The instances a Molecule Point lists before it knows which give sprites count toward
// the same bound, and so do those of a layout that knows its count only once it walks (the Layer layout), before
// a Random order's table of as many entries is built. A failed allocation ends the command with its reason too.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "Sprite/FrameSprites.h"
#include "render/scene.h"
#include "render/scene_build.h"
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
std::string locus(int number) { return element("OrvaneMoleculeLocus", R"("Number": )" + std::to_string(number)); }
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
std::string grid(int x, int y) {
    return element("OrvaneMoleculeRepeater", R"("Repeater Type": "Grid", "Number X": )" + std::to_string(x) +
                                                 R"(, "Number Y": )" + std::to_string(y));
}
std::string point(int number) { return element("OrvaneMoleculePoint", R"("Number X": )" + std::to_string(number)); }
// A Dynamic Point whose instances all die unborn: nothing can be counted ahead, and no sprite is ever made.
std::string dynamicPoint(int x, int y) {
    return element("OrvaneMoleculePoint", R"j("Mode": "Dynamic", "Molecule Life 1(sec)": 0, "Repeater Type": "Grid",
                   "Number X": )j" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}
// A Point over "Layer 1" in a Random "Order" (365; its topic has the same name): its instances are known only once
// the layer is found.
std::string layerPoint(int x, int y) {
    return element("OrvaneMoleculePoint", R"("Repeater Type": "Layer", "Layer": "Layer 1", "365": "Random",
                   "Number X": )" + std::to_string(x) + R"(, "Number Y": )" + std::to_string(y));
}

// A 2^24 + 1 = 97 x 257 x 673 sprites; 2^24 = 256^3.
struct Case {
    const char* name;
    std::string generators;  // in stack order: a wrapper takes the generator before it
    bool refused;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string sceneOf(const std::string& generators) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 2}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]},
        "masks": [{"vertices": [{"p": [10, 10]}, {"p": [54, 20], "in": [-20, 30]}, {"p": [30, 54]}]}],
        "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           generators +
           R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true,
        "Path 1": 101001, "Layer 1": "Map"}}]}, {"name": "Map", "source": {"solid": [1, 1, 1, 1]}}]})";
}

const Case kCases[] = {
    {"TwoLociOver", locus(8388608) + ", " + locus(8388609), true},
    {"TwoLociAt", locus(8388608) + ", " + locus(8388608), false},
    {"TransformOverLocusOver", locus(172961) + ", " + transform(97), true},
    {"TransformOverLocusAt", locus(4096) + ", " + transform(4096), false},
    {"TransformOverPathLocusOver", pathLocus(172961) + ", " + transform(97), true},
    {"RepeaterOverPointOver", point(673) + ", " + grid(97, 257), true},
    {"RepeaterOverPointAt", point(4096) + ", " + grid(64, 64), false},
    {"TransformOverRepeaterOverLocusOver", locus(673) + ", " + line(257) + ", " + transform(97), true},
    {"TransformOverRepeaterOverLocusAt", locus(256) + ", " + line(256) + ", " + transform(256), false},
    {"RepeaterOverTransformOverPointOver", point(673) + ", " + transform(257) + ", " + line(97), true},
    {"TransformOverTransformOverLocusAt", locus(256) + ", " + transform(256) + ", " + transform(256), false},
    {"DynamicPointListingOver", dynamicPoint(4097, 4096), true},
    {"DynamicPointListingAt", dynamicPoint(4096, 4096), false},
    {"LayerPointListingOver", layerPoint(4097, 4096), true},
    // The cancel comes while the order's table of 2^24 entries is built.
    {"LayerPointListingAt", layerPoint(4096, 4096), false},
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

class FrameSpritesNesting : public FrameSprites, public testing::WithParamInterface<Case> {};

// A frame within the bound starts to generate: the user's cancel, asked for only after the generators have
// counted, ends it, not the bound.
TEST_P(FrameSpritesNesting, RefusedAtOnceAboveTheBoundOnly) {
    const Case& c = GetParam();
    host.faults().triggerAbort(400);
    const Sim::RenderResult result = render(sceneOf(c.generators));
    if (c.refused) {
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(result.message, kTooMany);
        EXPECT_LT(host.faults().abortPolls(), 400);
    } else {
        EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
        EXPECT_EQ(result.message, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Generators, FrameSpritesNesting, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 20,000 copies of a trail of 20,000: refused before a sprite is made, so the peak memory barely moves.
TEST_F(FrameSprites, FourHundredMillionAreRefusedBeforeAnyIsMade) {
    const long before = peakKilobytes();
    const Sim::RenderResult result = render(sceneOf(pathLocus(20000) + ", " + transform(20000)));
    EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(result.message, kTooMany);
    EXPECT_LT(peakKilobytes() - before, 256L * 1024);  // 16,777,216 sprites would take gigabytes
}

// 46,340 x 46,340 instances listed at about 400 bytes each before any could become a sprite: of a Dynamic Point,
// and of a Point over a layer in a Random order, whose table alone would take 8 GB. Refused before the list or
// the table grows.
TEST_F(FrameSprites, TwoBillionListedInstancesAreRefusedBeforeAnyIsListed) {
    for (const std::string& generator : {dynamicPoint(46340, 46340), layerPoint(46340, 46340)}) {
        const long before = peakKilobytes();
        const Sim::RenderResult result = render(sceneOf(generator));
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY) << generator;
        EXPECT_EQ(result.message, kTooMany) << generator;
        EXPECT_LT(peakKilobytes() - before, 256L * 1024) << generator;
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

// The host refuses the memory the render asks it for: the frame fails with the reason.
TEST_F(FrameSprites, AFailedAllocationSaysOutOfMemory) {
    Sim::Layer& layer = build(sceneOf(locus(10)));
    host.faults().failAllCalls(Sim::Call::NewHandle, PF_Err_OUT_OF_MEMORY);
    const Sim::RenderResult result = render(layer);
    host.faults().clearCallFaults(Sim::Call::NewHandle);
    EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(result.message, "out of memory");
}

}  // namespace
