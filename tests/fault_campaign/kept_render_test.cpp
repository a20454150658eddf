// The render without faults kept for a scene's campaign cases: read back exactly as
// kept, and nothing at all from a file that is cut short, altered, or made from
// another scene text, so a case never compares against frames of another render.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kept_render.h"
#include "support/sim_support.h"

namespace {

using Campaign::detail::fileText;

// Replaces the file with exactly these bytes; the stream is a temporary, so it is closed and
// flushed before the next statement reads the file back.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets its own folder, named by process id and test name, so tests running at once never
// share files; TearDown removes the folder and all it holds.
class KeptRender : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("kept-render-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        scene = (folder / "scene.json").string();
        kept = (folder / "scene.frames").string();
        // keptRender compares this text with the text stored in the kept file, so rewriting it
        // with other bytes makes an earlier kept file stale.
        writeAll(scene, kSceneText);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A failed frame, then one rendered frame at each depth.
    static std::vector<Campaign::FrameOutcome> frames() {
        // The first frame has a failure text and no pixels; the frame-count case below finds its
        // place in the file by searching for this text.
        std::vector<Campaign::FrameOutcome> all{{"OrvaneMolecules: PF_Cmd_RENDER gave PF_Err_OUT_OF_MEMORY", nullptr}};
        for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float})
            all.push_back({{}, std::make_shared<Sim::World>(TestSupport::patternWorld(5, 3, depth))});
        return all;
    }

    static constexpr const char* kSceneText = R"({"composition": {"width": 5, "height": 3}})";
    std::filesystem::path folder;
    std::string scene;
    std::string kept;
};

TEST_F(KeptRender, GivesBackTheFramesItKept) {
    const std::vector<Campaign::FrameOutcome> made = frames();
    ASSERT_TRUE(Campaign::keepRender(kept, scene, made));
    const auto read = Campaign::keptRender(kept, scene);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), made.size());
    for (std::size_t f = 0; f < made.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ((*read)[f].failure, made[f].failure);
        ASSERT_EQ(bool((*read)[f].output), bool(made[f].output));
        if (made[f].output) {
            EXPECT_TRUE(TestSupport::samePixels(*made[f].output->def(), *(*read)[f].output->def()));
        }
    }
    // Only scene.json and scene.frames are left, so keepRender's temporary .part file was renamed
    // away.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no temporary file is left";
}

TEST_F(KeptRender, GivesNothingForAFileThatIsNotTheKeptRenderOfTheScene) {
    const struct {
        const char* what;
        std::function<void(const std::string& kept, const std::string& scene)> change;
    } cases[] = {
        {"no file", [](const std::string& k, const std::string&) { std::filesystem::remove(k); }},
        {"an empty file", [](const std::string& k, const std::string&) { writeAll(k, ""); }},
        {"cut by a byte",
         [](const std::string& k, const std::string&) { std::filesystem::resize_file(k, std::filesystem::file_size(k) - 1); }},
        {"cut in half",
         [](const std::string& k, const std::string&) { std::filesystem::resize_file(k, std::filesystem::file_size(k) / 2); }},
        {"a byte more", [](const std::string& k, const std::string&) { writeAll(k, fileText(k) + "x"); }},
        {"another first line",
         [](const std::string& k, const std::string&) {
             std::string bytes = fileText(k);
             // Changes the first byte of the magic line, so the check at the start of keptRender
             // fails.
             bytes[0] = 'O';
             writeAll(k, bytes);
         }},
        {"a frame count past the end",
         [](const std::string& k, const std::string&) {
             std::string bytes = fileText(k);
             // The first frame's failure text is preceded by its own length and, before that, by
             // the frame count, each eight bytes, so stepping back two counts lands on the frame
             // count.
             const std::size_t at = bytes.find("OrvaneMolecules: PF_Cmd") - 2 * sizeof(std::uint64_t);
             // With native little-endian order byte 7 is the count's high byte, so the count
             // becomes enormous and the reader runs out of bytes.
             bytes[at + 7] = '\x7f';
             writeAll(k, bytes);
         }},
        {"a scene changed since", [](const std::string&, const std::string& s) { writeAll(s, fileText(s) + " "); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is rewritten each pass because the last case appends to it, and a fresh kept
        // file is made so every case starts from one that reads back.
        writeAll(scene, kSceneText);
        ASSERT_TRUE(Campaign::keepRender(kept, scene, frames()));
        c.change(kept, scene);
        EXPECT_FALSE(Campaign::keptRender(kept, scene));
    }
}

}  // namespace
