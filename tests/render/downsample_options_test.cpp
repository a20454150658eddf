// The render's downsample divisors, from the command line and from the scene file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/scene/scene.h"
#include "render/scene/scene_error.h"

namespace {

// Each case pairs a divisor text with the x and y it must give. One number sets both axes, so "2"
// gives 2 by 2, while "16,1" gives 16 across and 1 down, which accepts both ends of the range on
// an axis.
TEST(DownsampleOption, OneDivisorOrOnePerAxis) {
    const struct {
        const char* text;
        int x, y;
    } cases[] = {{"2", 2, 2}, {"2,4", 2, 4}, {"1", 1, 1}, {"16,1", 16, 1}};
    for (const auto& c : cases) {
        const Render::Options o = Render::parseOptions({"s.json", "-o", "o.png", "--downsample", c.text});
        ASSERT_TRUE(o.downsample) << c.text;
        EXPECT_EQ(o.downsample->x, c.x) << c.text;
        EXPECT_EQ(o.downsample->y, c.y) << c.text;
    }
    // Without the flag the option stays empty rather than holding a divisor of 1.
    EXPECT_FALSE(Render::parseOptions({"s.json", "-o", "o.png"}).downsample);
}

TEST(DownsampleOption, RefusesDivisorsOutsideOneTo16) {
    // Refused texts cover zero, one past 16, a trailing comma, a non-number, a negative divisor
    // and three axes; ADD_FAILURE marks any that parses.
    for (const char* bad : {"0", "17", "2,", "x", "-2", "2,4,8"}) {
        try {
            Render::parseOptions({"s.json", "-o", "o.png", "--downsample", bad});
            ADD_FAILURE() << bad;
        } catch (const Render::UsageError& e) {
            // The message only has to contain the phrase, so text around it does not fail the
            // test.
            EXPECT_NE(std::string(e.what()).find("--downsample expects a whole number from 1 to 16"),
                      std::string::npos)
                << e.what();
        }
    }
}

// An 8 x 8 scene with one white solid layer, whose "render" object is the given JSON.
std::string sceneWithRender(const std::string& render) {
    return R"({"composition": {"width": 8, "height": 8, "frameRate": 10, "duration": 1},
               "layers": [{"source": {"solid": [1, 1, 1]}}], "render": )" +
           render + "}";
}

TEST(DownsampleScene, OneDivisorOrOnePerAxis) {
    // An empty render object leaves the divisor at 1.
    EXPECT_EQ(Render::parseScene(sceneWithRender("{}")).render.downsample.x, 1);
    const Render::Scene both = Render::parseScene(sceneWithRender(R"({"downsample": 4})"));
    EXPECT_EQ(both.render.downsample.x, 4);
    EXPECT_EQ(both.render.downsample.y, 4);
    // A two-element array sets x, then y.
    const Render::Scene axes = Render::parseScene(sceneWithRender(R"({"downsample": [2, 8]})"));
    EXPECT_EQ(axes.render.downsample.x, 2);
    EXPECT_EQ(axes.render.downsample.y, 8);
}

TEST(DownsampleScene, RefusesOtherValues) {
    // Zero, 17, arrays of one or three, and a number written as a string all raise SceneError.
    for (const char* bad : {R"({"downsample": 0})", R"({"downsample": 17})", R"({"downsample": [2]})",
                            R"({"downsample": [2, 2, 2]})", R"({"downsample": "2"})"}) {
        EXPECT_THROW(Render::parseScene(sceneWithRender(bad)), Render::SceneError) << bad;
    }
}

}  // namespace
