// The exploder in whole renders of the shipped plug-in file: the Molecules effect's scan
// builds it in the Sprite mode, and its explosions follow the "Explode" keys in the time of
// the layer, whose in point is not 0.
#include <gtest/gtest.h>

#include <sstream>

#include "render/png_io.h"
#include "render/render_files.h"
#include "render/render_job.h"

namespace {

class ExploderRenderTest : public testing::Test {
protected:
    // The alpha of the centre pixel of the scene rendered at the composition time.
    int centreAlpha(double compTime) {
        const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4},
          "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "inPoint": 1,
            "effects": [
              {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 10,
                                                           "Fill Color": [1, 1, 1]}},
              {"matchName": "OrvaneMoleculeExploder",
               "params": {"Explode": [{"t": 0.5, "v": true, "interp": "hold"}], "Number": 1,
                          "Exploder Type": "Point", "Molecule Life 1(sec)": 5}},
              {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
          "render": {"layer": "Molecules", "time": )json" +
                                  std::to_string(compTime) + "}}";
        std::vector<std::string> args = {dir.write("scene.json", scene), "-o", dir.file("out.png")};
        std::ostringstream out, err;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
        const Render::Image image = Render::readPng(dir.file("out.png"));
        const std::size_t centre = (std::size_t(image.height / 2) * std::size_t(image.width) + image.width / 2) * 4;
        return image.rgba.at(centre + 3);
    }

    RenderTest::TempDir dir;
};

TEST_F(ExploderRenderTest, ExplodesAtItsKeyInLayerTime) {
    EXPECT_EQ(centreAlpha(1.4), 0) << "layer time 0.4: before the key";
    EXPECT_GT(centreAlpha(1.6), 0) << "layer time 0.6: the sprite sits at the centre";
}

}  // namespace
