// The command line of orvane-render.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake_job.h"
#include "fault_injection.h"
#include "render/image/png_io.h"
#include "render/scene/scene.h"

namespace Render {

// Printed for help. It names the options parseOptions accepts, so keep the two in step when one is
// added or changed.
inline constexpr const char* kUsage =
    "usage: orvane-render [--plugin FILE] [--list] [--bpc 8|16|32] [--time SECONDS | --frames A-B]\n"
    "                     [--threads N] [--downsample N | X,Y] [--time-limit SECONDS] [--png-level 0-9]\n"
    "                     [--inject-faults RATE[,SEED]] [--bake light|shape|expression]\n"
    "                     scene.json -o out.png\n"
    "  --list       print the effects of the plug-in file and exit\n"
    "  --frames     render frames A to B; '#'s in the output name become the frame number\n"
    "  --downsample render at 1/N of the size (or 1/X across, 1/Y down), N from 1 to 16\n"
    "  --time-limit stop the render after SECONDS (as Ctrl-C does): no file for the unfinished frame\n"
    "  --png-level  zlib compression of the PNG files, 0 (none) to 9 (smallest); default 1 (fast)\n"
    "  --inject-faults  testing: host calls fail at random with probability RATE (seed SEED);\n"
    "               failed frames are reported and skipped, leaks fail the run\n"
    "  --bake       bake the render layer's Molecules at the time (Execute(Light), Execute(Shape),\n"
    "               Execute(Shape/Expression)) and write the project as JSON to -o instead of a PNG\n";

// An empty optional means the flag was not given, and the scene's own setting stays. list and help
// are plain switches, and pngLevel starts at kFastPngLevel.
struct Options {
    std::optional<std::string> plugin;
    bool list = false;
    bool help = false;
    // 8, 16 or 32 once parsed.
    std::optional<int> bitsPerChannel;
    std::optional<double> time;
    std::optional<FrameRange> frames;
    std::optional<int> threads;
    std::optional<Downsample> downsample;
    std::optional<FaultInjection> injectFaults;
    std::optional<double> timeLimit;  // seconds
    std::optional<BakeKind> bake;
    // From 0 to 9 when given on the command line.
    int pngLevel = kFastPngLevel;
    // Empty until the first non-option argument; parseOptions refuses a second one.
    std::string scenePath;
    std::string outputPath;
};

// Thrown for any bad command line; its message is just the reason, worded for the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws UsageError with the reason.
Options parseOptions(const std::vector<std::string>& args);

}  // namespace Render
