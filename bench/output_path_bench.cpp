// What an output path costs before any byte is written: its walk on held folders and the checks of what stands
// there, for a new name and for a file that is replaced, as each frame of a range is checked before the render and
// again when its file is written; a range's check from its held folder, per frame; and a small frame's whole file,
// where that cost weighs most; and a large frame's file over an earlier one, replaced whole or written in place.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "render/files/output_file.h"
#include "render/image/raw_io.h"
#include "render/run/frame_outputs.h"
#include "render/render_files.h"
#include "sim/world.h"

namespace {

// A folder a few names below the root, as an output folder commonly is, removed at the end.
struct BenchFolder {
    BenchFolder() { std::filesystem::create_directories(dir.file("shots/frames")); }
    std::string file(const std::string& name) const { return dir.file("shots/frames/" + name); }
    RenderTest::TempDir dir;
};

void BM_OutputCheckOfANewName(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.file("f_0001.png");
    for (auto _ : state) Render::refuseUnwritableOutput(path);
}
BENCHMARK(BM_OutputCheckOfANewName);

void BM_OutputCheckOfAFileToReplace(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.file("f_0001.png");
    std::ofstream(path) << "an earlier file";
    for (auto _ : state) Render::refuseUnwritableOutput(path);
}
BENCHMARK(BM_OutputCheckOfAFileToReplace);

// A range of 1,000 frames checked before the render from the folder it holds: new names (arg 0) or files to
// replace (arg 1). Items are frames.
void BM_RangeCheckFromTheHeldFolder(benchmark::State& state) {
    const BenchFolder folder;
    constexpr long kFrames = 1000;
    if (state.range(0) == 1)
        for (long frame = 0; frame < kFrames; ++frame)
            std::ofstream(folder.file("f_" + std::to_string(frame) + ".png")) << "an earlier file";
    for (auto _ : state) {
        const Render::FrameOutputs outputs(folder.file("f_#.png"), std::make_pair(0L, kFrames - 1), nullptr);
        benchmark::DoNotOptimize(&outputs);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_RangeCheckFromTheHeldFolder)->Arg(0)->Arg(1);

// A 64 x 64 frame's raw file, made anew (arg 0) or over the one before (arg 1).
void BM_SmallFrameFile(benchmark::State& state) {
    const BenchFolder folder;
    const Sim::World frame(64, 64, Sim::BitDepth::Eight);
    const std::string path = folder.file("f_0001.raw");
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            std::filesystem::remove(path);
            state.ResumeTiming();
        }
        Render::refuseUnwritableOutput(path);
        Render::writeRaw(path, frame);
    }
}
BENCHMARK(BM_SmallFrameFile)->Arg(0)->Arg(1);

// Keeps the folder from taking new names while it lives, so that a file in it is written in place: append-only for
// root, read-only for anyone else. False where the folder keeps taking them.
class FolderKeepingItsNames {
public:
    explicit FolderKeepingItsNames(const std::string& folder) : folder_(folder) { set(true); }
    ~FolderKeepingItsNames() { set(false); }
    bool kept() const { return kept_; }

private:
    void set(bool on) {
        if (::geteuid() != 0) {
            kept_ = ::chmod(folder_.c_str(), on ? 0555 : 0755) == 0;
            return;
        }
        const int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        kept_ = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        kept_ = kept_ && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0) ::close(descriptor);
    }
    std::string folder_;
    bool kept_ = false;
};

// A 2048 x 2048 frame at 16 bits (32 MB raw) over the earlier file of the same size: replaced whole (arg 0) or
// written in place (arg 1), whose bytes are gathered first and then written over the old ones.
void BM_LargeFrameFileOverAnEarlierOne(benchmark::State& state) {
    const BenchFolder folder;
    const Sim::World frame(2048, 2048, Sim::BitDepth::Sixteen);
    const std::string path = folder.file("f_0001.raw");
    Render::writeRaw(path, frame);
    const std::filesystem::path held = std::filesystem::path(path).parent_path();
    std::optional<FolderKeepingItsNames> keeping;
    if (state.range(0) == 1 && !keeping.emplace(held.string()).kept()) {
        state.SkipWithError("the folder cannot be kept from taking names here");
        return;
    }
    for (auto _ : state) Render::writeRaw(path, frame);
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LargeFrameFileOverAnEarlierOne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
