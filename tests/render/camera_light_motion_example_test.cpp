// The example of a camera orbiting under a keyed null, a spot light's cone and falloff and the
// composition's motion blur, rendered by the shipped plug-in file: the pool of light is
// brightest at its centre, sprites outside the cone stay dark, and the sprites' edges smear
// along the camera's swing only while the composition's switch is on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/image/png_io.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

Render::Image renderExample(bool compMotionBlur) {
    RenderTest::TempDir dir;
    nlohmann::json scene =
        nlohmann::json::parse(RenderTest::readFile(std::string(ORVANE_SOURCE_DIR) + "/examples/camera-light-motion.json"));
    scene["composition"]["motionBlur"] = compMotionBlur;
    const std::string out = dir.file("frame.png");
    std::ostringstream outText, errText;
    const std::vector<std::string> args = {dir.write("scene.json", scene.dump()), "-o", out};
    EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText), 0) << errText.str();
    return Render::readPng(out);
}

TEST(CameraLightMotionExample, LightsAPoolAndSmearsWithTheCompositionSwitch) {
    const Render::Image blurred = renderExample(true);
    const Render::Image sharp = renderExample(false);
    ASSERT_EQ(blurred.width, 640);
    ASSERT_EQ(sharp.width, 640);
    const auto green = [](const Render::Image& image, int x, int y) {
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 1];
    };
    const uint16_t background = green(sharp, 320, 20);
    // Sprite centres, left to right along one row: in the pool, towards its rim, outside the cone.
    const uint16_t inPool = green(sharp, 290, 285), towardsRim = green(sharp, 410, 285), outside = green(sharp, 40, 290);
    EXPECT_GT(inPool, towardsRim);
    EXPECT_GT(towardsRim, background);
    EXPECT_LT(outside, background);
    // Just left of a sprite: background when sharp, part sprite when smeared.
    EXPECT_EQ(green(sharp, 273, 285), background);
    EXPECT_GT(green(blurred, 273, 285), background);
    EXPECT_LT(green(blurred, 273, 285), inPool);
}

}  // namespace
