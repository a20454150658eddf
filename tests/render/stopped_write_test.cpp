// Image files written whole or not at all: a write the user's stop cuts short, after any number of its pieces,
// leaves no file and no temporary file beside its path, and a file that stood there before as it was; a write the
// stop never cuts gives the same bytes as one that never asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/image/png_io.h"
#include "render/image/raw_io.h"
#include "render/files/write_stop.h"
#include "noisy_world.h"
#include "render_files.h"
#include "stop_asks.h"
#include "sim/thread_pool.h"
#include "sim/world.h"

namespace {

using RenderTest::StopAfterAsks;

// 70 rows: three bands of the fast level, the last one short.
constexpr int kStopWidth = 53, kStopHeight = 70;

struct ImageWriter {
    const char* name;
    const char* file;
    int threads;  // of the pool the fast level deflates on; 0: none
    std::function<void(const std::string&, const Sim::World&, Sim::ThreadPool*, const Sim::World::StopCheck&)> write;
};

std::vector<ImageWriter> imageWriters() {
    const auto png = [](int level) {
        return [level](const std::string& path, const Sim::World& world, Sim::ThreadPool* pool,
                       const Sim::World::StopCheck& stopped) { Render::writePng(path, world, level, pool, stopped); };
    };
    return {{"Level0", "out.png", 0, png(0)},
            {"FastLevel", "out.png", 0, png(Render::kFastPngLevel)},
            {"FastLevelOnAPool", "out.png", 4, png(Render::kFastPngLevel)},
            {"Level6", "out.png", 0, png(6)},
            {"Level9", "out.png", 0, png(9)},
            {"Raw", "out.raw", 0, [](const std::string& path, const Sim::World& world, Sim::ThreadPool*,
                                     const Sim::World::StopCheck& stopped) { Render::writeRaw(path, world, stopped); }}};
}

void PrintTo(const ImageWriter& writer, std::ostream* out) { *out << writer.name; }

class StoppedImageWrite : public testing::TestWithParam<ImageWriter> {
protected:
    void write(const std::string& path, const Sim::World::StopCheck& stopped = nullptr) {
        GetParam().write(path, world, pool.get(), stopped);
    }

    RenderTest::TempDir dir;
    // The file of a write that never asks, to compare with.
    const std::string plainName = std::string("plain-") + GetParam().file;
    const Sim::World world = RenderTest::noisyWorld(kStopWidth, kStopHeight);
    std::unique_ptr<Sim::ThreadPool> pool =
        GetParam().threads ? std::make_unique<Sim::ThreadPool>(GetParam().threads) : nullptr;
};

TEST_P(StoppedImageWrite, WriteTheStopNeverCutsIsTheWriteThatNeverAsks) {
    write(dir.file(plainName));
    // Over a longer file: none of its bytes stays.
    const std::string path = dir.write(GetParam().file, std::string(1 << 20, 'x'));
    StopAfterAsks never(1 << 30);
    write(path, never.check());
    // An ask before each row.
    EXPECT_GE(never.asks(), kStopHeight);
    EXPECT_TRUE(RenderTest::readFile(path) == RenderTest::readFile(dir.file(plainName)));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{GetParam().file, plainName}));
}

TEST_P(StoppedImageWrite, StopLeavesNoFileAndAnEarlierFileAsItWas) {
    for (int after : {0, 1, kStopHeight / 2, kStopHeight - 1}) {
        {
            RenderTest::TempDir fresh;
            StopAfterAsks stop(after);
            EXPECT_THROW(GetParam().write(fresh.file(GetParam().file), world, pool.get(), stop.check()),
                         Render::WriteStopped)
                << after;
            EXPECT_EQ(fresh.names(), std::vector<std::string>{}) << after;
        }
        const std::string path = dir.write(GetParam().file, "an earlier file");
        StopAfterAsks stop(after);
        EXPECT_THROW(write(path, stop.check()), Render::WriteStopped) << after;
        EXPECT_EQ(RenderTest::readFile(path), "an earlier file") << after;
        EXPECT_EQ(dir.names(), std::vector<std::string>{GetParam().file}) << after;
    }
}

// A link is written through: the file it points to gets the bytes, and the link stays.
TEST_P(StoppedImageWrite, LinkIsWrittenThrough) {
    const std::string target = dir.write(std::string("target-") + GetParam().file, "an earlier file");
    const std::string link = dir.file(GetParam().file);
    std::filesystem::create_symlink(target, link);
    write(link);
    write(dir.file(plainName));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(RenderTest::readFile(target) == RenderTest::readFile(dir.file(plainName)));
}

INSTANTIATE_TEST_SUITE_P(Writers, StoppedImageWrite, testing::ValuesIn(imageWriters()),
                         [](const testing::TestParamInfo<ImageWriter>& info) { return std::string(info.param.name); });

}  // namespace
