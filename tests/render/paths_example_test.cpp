// The example of masks and text outlines, rendered by the shipped plug-in file: Path atoms stroke
// both masks, named by layer and number, and a repeater puts dots along the glyph outlines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/image/png_io.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

using Rgb16 = std::vector<uint16_t>;

// Widens an 8-bit channel to 16 bits by 257, so 255 gives 65535 and 51 gives 13107.
Rgb16 rgb8(uint16_t r, uint16_t g, uint16_t b) { return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257)}; }

TEST(PathsExample, StrokesItsMasksAndDotsItsText) {
    RenderTest::TempDir dir;
    const std::string out = dir.file("paths.png");
    std::ostringstream outText, errText;
    const std::vector<std::string> args = {std::string(ORVANE_SOURCE_DIR) + "/examples/paths.json", "-o", out};
    // The error stream is shown only when the render's exit code is not zero.
    ASSERT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText), 0) << errText.str();
    const Render::Image image = Render::readPng(out);
    // The width is checked before any sample, since every offset below is computed from it.
    ASSERT_EQ(image.width, 320);
    const auto sample = [&](int x, int y) {
        // Samples are RGBA in row-major order: (20, 100) starts at (100 * 320 + 20) * 4 = 128080.
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        // Only red, green and blue are compared; alpha is dropped.
        return Rgb16(image.rgba.begin() + at, image.rgba.begin() + at + 3);
    };
    const Rgb16 frame = rgb8(51, 153, 255), dash = rgb8(255, 140, 26), dot = rgb8(255, 255, 255);
    const Rgb16 background = rgb8(26, 26, 31);
    const struct {
        const char* what;
        int x, y;
        Rgb16 colour;
    } probes[] = {
        {"frame, left edge of the closed mask", 20, 100, frame},
        {"frame, top edge", 160, 20, frame},
        {"frame, right edge", 300, 60, frame},
        {"dash along the open mask", 30, 88, dash},
        {"dot at the top of the first glyph", 70, 40, dot},
        {"dot at the top of the ring", 200, 40, dot},
        {"dot at the right of the ring", 250, 90, dot},
        {"inside the frame, off every path", 160, 150, background},
    };
    // The match is exact, so each probe has to land on a solid pixel of its path; the message
    // names the probe that failed.
    for (const auto& p : probes) EXPECT_EQ(sample(p.x, p.y), p.colour) << p.what;
}

}  // namespace
