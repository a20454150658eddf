// Whole renders of every scene while the host fails calls at random: each frame
// either fails naming the effect, the command and the code, or gives exactly the
// pixels of the render without faults (an error passed off as success shows as a
// difference); nothing leaks and no exception reaches the host; the calls that
// fail and the pixels do not depend on the thread count.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "campaign.h"
#include "kept_render.h"
#include "support/sim_support.h"

namespace Campaign {

void PrintTo(const SceneFile& scene, std::ostream* os) { *os << scene.name; }

}  // namespace Campaign

namespace {

struct Case {
    Campaign::SceneFile scene;
    double rate;
    std::uint64_t seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene.name << " at rate " << c.rate << ", seed " << c.seed; }

std::vector<Case> cases(const std::vector<double>& rates, const std::vector<std::uint64_t>& seeds) {
    std::vector<Case> all;
    for (const Campaign::SceneFile& scene : Campaign::sceneFiles())
        for (double rate : rates)
            for (std::uint64_t seed : seeds) all.push_back({scene, rate, seed});
    return all;
}

// Letters and digits as they are, anything else an underscore.
std::string testName(std::string name) {
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A test name of scene and rate, e.g. on_original_0_02.
std::string sceneAndRate(const Case& c) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", c.rate);
    return testName(c.scene.name + "_" + rate);
}

// scene_rate_seed, e.g. on_original_0_02_seed3.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return sceneAndRate(info.param) + "_seed" + std::to_string(info.param.seed);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A run against the render without faults: nothing held against the plug-in, and
// each frame failed by name or gave the same pixels.
void expectFailedByNameOrSame(const Campaign::Run& clean, const Campaign::Run& run) {
    EXPECT_TRUE(run.hostFaults.empty()) << joined(run.hostFaults);
    ASSERT_EQ(run.frames.size(), clean.frames.size());
    for (std::size_t f = 0; f < run.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_TRUE(clean.frames[f].output) << clean.frames[f].failure;
        const Campaign::FrameOutcome& frame = run.frames[f];
        if (frame.failure.empty()) {
            EXPECT_TRUE(TestSupport::samePixels(*clean.frames[f].output->def(), *frame.output->def()));
        } else {
            EXPECT_FALSE(run.injected.empty()) << frame.failure;
            EXPECT_EQ(frame.failure.rfind("Orvane", 0), 0u) << frame.failure;
        }
    }
}

void expectSameRuns(const Campaign::Run& one, const Campaign::Run& eight) {
    EXPECT_EQ(one.injected, eight.injected);
    ASSERT_EQ(one.frames.size(), eight.frames.size());
    for (std::size_t f = 0; f < one.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(one.frames[f].failure, eight.frames[f].failure);
        ASSERT_EQ(bool(one.frames[f].output), bool(eight.frames[f].output));
        if (one.frames[f].output) {
            EXPECT_TRUE(TestSupport::samePixels(*one.frames[f].output->def(), *eight.frames[f].output->def()));
        }
    }
}

// Where ctest keeps the render without faults of the scene for the scene's cases (the folder
// is given to the tests in ORVANE_KEPT_RENDERS); empty when the program runs by hand.
std::string keptRenderPath(const Campaign::SceneFile& scene) {
    const char* folder = std::getenv("ORVANE_KEPT_RENDERS");
    if (!folder || !*folder) return {};
    return (std::filesystem::path(folder) / (scene.name + ".frames")).string();
}

Campaign::Run cleanRender(const Campaign::SceneFile& scene) { return Campaign::render(scene.path, 2, std::nullopt); }

// The render the scene's cases compare against, kept for them when every frame rendered.
// Made before each ctest run of the cases (a fixture they require); whatever was kept
// before goes first, so a failed render leaves nothing behind.
class CleanRender : public testing::TestWithParam<Campaign::SceneFile> {};

TEST_P(CleanRender, EveryFrameRenders) {
    const std::string kept = keptRenderPath(GetParam());
    if (!kept.empty()) std::filesystem::remove(kept);
    const Campaign::Run clean = cleanRender(GetParam());
    for (std::size_t f = 0; f < clean.frames.size(); ++f)
        EXPECT_TRUE(clean.frames[f].output) << "frame " << f << ": " << clean.frames[f].failure;
    if (kept.empty() || HasFailure()) return;
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    EXPECT_TRUE(Campaign::keepRender(kept, GetParam().path, clean.frames)) << kept;
}

INSTANTIATE_TEST_SUITE_P(Scenes, CleanRender, testing::ValuesIn(Campaign::sceneFiles()),
                         [](const testing::TestParamInfo<Campaign::SceneFile>& info) {
                             return testName(info.param.name);
                         });

class FaultCampaign : public testing::TestWithParam<Case> {};

TEST_P(FaultCampaign, EachFrameFailsByNameOrMatchesTheRenderWithoutFaults) {
    const Case& c = GetParam();
    Campaign::Run clean;
    const std::string kept = keptRenderPath(c.scene);
    if (auto frames = kept.empty() ? std::nullopt : Campaign::keptRender(kept, c.scene.path))
        clean.frames = std::move(*frames);
    else
        clean = cleanRender(c.scene);
    expectFailedByNameOrSame(clean, Campaign::render(c.scene.path, 2, Sim::RandomFaultPlan{c.rate, c.seed}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FaultCampaign, testing::ValuesIn(cases({0.001, 0.02, 0.2}, {1, 2, 3})), caseName);

class ThreadCounts : public testing::TestWithParam<Case> {};

TEST_P(ThreadCounts, OneAndEightThreadsFailTheSameCallsAndGiveTheSamePixels) {
    const Case& c = GetParam();
    const Sim::RandomFaultPlan plan{c.rate, c.seed};
    expectSameRuns(Campaign::render(c.scene.path, 1, plan), Campaign::render(c.scene.path, 8, plan));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThreadCounts, testing::ValuesIn(cases({0.001, 0.02}, {4, 5})), caseName);

// The long campaign, run by hand (tests/fault_campaign/run_campaign.sh): each case
// is a scene and a rate, over seeds 1 to 200, with 1 and 8 threads. The seed of
// the case is unused.
class LongCampaign : public testing::TestWithParam<Case> {};

TEST_P(LongCampaign, TwoHundredSeedsWithOneAndEightThreads) {
    const Case& c = GetParam();
    const Campaign::Run clean = Campaign::render(c.scene.path, 1, std::nullopt);
    int failedRenders = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Sim::RandomFaultPlan plan{c.rate, seed};
        const Campaign::Run one = Campaign::render(c.scene.path, 1, plan);
        expectFailedByNameOrSame(clean, one);
        expectSameRuns(one, Campaign::render(c.scene.path, 8, plan));
        for (const Campaign::FrameOutcome& frame : one.frames) failedRenders += !frame.failure.empty();
    }
    std::printf("%s at rate %g: %d failed frames over 200 seeds\n", c.scene.name.c_str(), c.rate, failedRenders);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Scenes, LongCampaign, testing::ValuesIn(cases({0.001, 0.02, 0.2}, {0})),
                         [](const testing::TestParamInfo<Case>& info) { return sceneAndRate(info.param); });

}  // namespace
