// The transporter in whole renders of the shipped plug-in file: one molecule a second, born at
// 0 on the emitter point (16, 32) and carried over its 1-second life to the collector point
// (48, 32), drawn as a circle of size 6; and the example scene.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "render/image/png_io.h"
#include "render/render_files.h"
#include "render/run/render_job.h"

namespace {

// One trip of the parameterised test. It gives the render time, JSON spliced into the
// transporter's params, pixels that must have some alpha, and pixels that must be fully
// transparent.
struct TripCase {
    const char* name;
    double time;
    // This text is placed straight after "Collector Position", so a non-empty value must begin
    // with a comma.
    const char* extra;  // further transporter parameters
    std::vector<std::array<int, 2>> lit, dark;
};

// Lets gtest print only the case name instead of the struct's bytes.
void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }

class TransporterRenderTest : public testing::TestWithParam<TripCase> {
protected:
    // Writes the scene into the temp dir and renders it to out.png. It expects exit code 0 and
    // shows stderr on failure, then reads the PNG back.
    Render::Image render(const std::string& scene) {
        std::vector<std::string> args = {dir.write("scene.json", scene), "-o", dir.file("out.png")};
        std::ostringstream out, err;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
        return Render::readPng(dir.file("out.png"));
    }
    static int alphaAt(const Render::Image& image, int x, int y) {
        // The pixels are RGBA, row by row, 4 bytes each, and alpha is byte 3. In a 64-wide image,
        // (32, 32) reads index (32·64 + 32)·4 + 3 = 8323. at() throws on a point outside the
        // image.
        return image.rgba.at((std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3);
    }

    RenderTest::TempDir dir;
};

TEST_P(TransporterRenderTest, TheMoleculeTravels) {
    const TripCase& c = GetParam();
    // The time is inserted with std::to_string, so 0.5 becomes "0.500000".
    const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 4},
      "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
        "effects": [
          {"matchName": "OrvaneCircleAtom",
           "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 1, 1]}},
          {"matchName": "OrvaneMoleculeTransporter",
           "params": {"Number[/sec]": 1, "Emitter Type": "Point", "Collector Type": "Point",
                      "Emitter Position": [16, 32], "Collector Position": [48, 32])json" +
                              std::string(c.extra) + R"json(}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
      "render": {"layer": "Molecules", "time": )json" +
                              std::to_string(c.time) + "}}";
    const Render::Image image = render(scene);
    for (const auto& p : c.lit) EXPECT_GT(alphaAt(image, p[0], p[1]), 0) << p[0] << ", " << p[1];
    for (const auto& p : c.dark) EXPECT_EQ(alphaAt(image, p[0], p[1]), 0) << p[0] << ", " << p[1];
}

// The expected pixels follow a steady 32-pixel trip over one second: at 0.5 s x = 16 + 0.5·32 =
// 32, and at 0.25 s x = 24. Reversed, the trip starts from 48, so at 0.25 s x = 48 − 8 = 40. The
// Motion keys move y from 32 to 52, so at 0.5 s y = 42.
INSTANTIATE_TEST_SUITE_P(
    Trips, TransporterRenderTest,
    testing::Values(TripCase{"HalfWay", 0.5, "", {{32, 32}}, {{16, 32}, {48, 32}}},
                    TripCase{"AQuarter", 0.25, "", {{24, 32}}, {{32, 32}, {16, 32}}},
                    TripCase{"ReverseFromTheCollector", 0.25, R"(, "Reverse": true)", {{40, 32}}, {{24, 32}}},
                    TripCase{"MotionOnTheWay", 0.5, R"(, "Motion Position": [{"t": 0, "v": [32, 32]},
                                                      {"t": 1, "v": [32, 52]}])",
                             {{32, 42}}, {{32, 32}}}),
    [](const testing::TestParamInfo<TripCase>& info) { return std::string(info.param.name); });

// A Path emitter on the Molecules layer's mask, numbered with one column: every trip starts at
// the outline's first vertex (16, 16); reversed, the sprite born at 0 is back there at 1 s.
TEST_F(TransporterRenderTest, APathEmitterStartsOnItsOutline) {
    const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 4},
      "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
        "masks": [{"vertices": [{"p": [16, 16]}, {"p": [48, 16]}, {"p": [48, 48]}, {"p": [16, 48]}]}],
        "effects": [
          {"matchName": "OrvaneCircleAtom",
           "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 1, 1]}},
          {"matchName": "OrvaneMoleculeTransporter",
           "params": {"Number[/sec]": 1, "Reverse": true, "Emitter Type": "Path", "Emitter Use Number": true,
                      "Emitter Number X": 1, "Emitter Position": [32, 32], "Collector Type": "Point",
                      "Collector Position": [48, 48]}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite", "Path 1": 101001}}]}],
      "render": {"layer": "Molecules", "time": 1}})json";
    const Render::Image image = render(scene);
    // Reversed, the sprite is on the first vertex at 1 s. It is at neither the collector (48, 48)
    // nor the Emitter Position (32, 32).
    EXPECT_GT(alphaAt(image, 16, 16), 0);
    EXPECT_EQ(alphaAt(image, 48, 48), 0);
    EXPECT_EQ(alphaAt(image, 32, 32), 0);
}

TEST(TransporterExample, Renders) {
    RenderTest::TempDir dir;
    // The example scene comes from the source tree, so the test depends on that JSON file being
    // present.
    const std::vector<std::string> args = {std::string(ORVANE_SOURCE_DIR) + "/examples/transporter.json", "-o",
                                           dir.file("out.png")};
    std::ostringstream out, err;
    ASSERT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
    const Render::Image image = Render::readPng(dir.file("out.png"));
    // Molecules on their way: pixels between the two shapes differ from the background.
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
        // Only the middle third of the columns is scanned; with a width of 300, for example, that
        // is x = 100 … 199. A pixel counts when its red or green byte exceeds 128.
        for (int x = image.width / 3; x < 2 * image.width / 3; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
            lit += image.rgba.at(at) > 128 || image.rgba.at(at + 1) > 128;
        }
    }
    EXPECT_GT(lit, 100);
}

}  // namespace
