// Every example scene rendered by the shipped plug-in file gives the same bytes whatever the host's thread count:
// pieces keep their thread index whichever thread runs them, and no result depends on which finishes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

std::vector<std::string> exampleScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVANE_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ThreadCount : public testing::TestWithParam<std::string> {
protected:
    // The raw pixels of the scene's frame rendered at `bpc` with `threads` host threads.
    std::string render(int bpc, int threads) {
        const std::string out = dir.file(std::to_string(bpc) + "-" + std::to_string(threads) + ".raw");
        const std::vector<std::string> args = {std::string(ORVANE_SOURCE_DIR) + "/examples/" + GetParam() + ".json",
                                               "-o",  out, "--bpc", std::to_string(bpc), "--threads",
                                               std::to_string(threads)};
        std::ostringstream outText, errText;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText), 0) << errText.str();
        return RenderTest::readFile(out);
    }

    RenderTest::TempDir dir;
};

TEST_P(ThreadCount, SameBytesWithOneTwoAndEightThreadsAtEachDepth) {
    for (const int bpc : {8, 16, 32}) {
        const std::string one = render(bpc, 1);
        ASSERT_FALSE(one.empty()) << bpc << " bpc";
        EXPECT_TRUE(render(bpc, 2) == one) << bpc << " bpc, 2 threads";
        EXPECT_TRUE(render(bpc, 8) == one) << bpc << " bpc, 8 threads";
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ThreadCount, testing::ValuesIn(exampleScenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
