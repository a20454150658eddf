/*
 * Turns the program's arguments into an Options value, or throws UsageError with the reason at the
 * first bad one. parseOptions walks the arguments once. A flag that takes a value uses up the next
 * argument through the value lambda. Number, seconds, frame-range and downsample texts are each
 * checked whole and against their range. Checks that involve more than one flag, and the required
 * scene and output paths, run only after the loop, so the order of flags does not matter.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "sim/shown_text.h"

namespace Render {
namespace {

// Upper bound for --threads; the lower bound is 1.
inline constexpr int kMaxThreads = 256;

// strtol must consume the whole text. "12x" leaves end at 'x' and is rejected; an empty text is
// refused by the empty() test. A value outside min..max is refused too: "0" for --threads, whose
// range is 1 to 256, fails.
long parseWhole(const std::string& text, const std::string& option, long min, long max) {
    char* end = nullptr;
    // errno is cleared first because strtol sets ERANGE on overflow but never clears an earlier
    // value.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || v < min || v > max)
        throw UsageError(option + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", not " + Sim::quotedText(text));
    return v;
}

// Accepts a finite, non-negative number that strtod reads whole, such as "1.5"; "inf", "nan" and
// "-1" are refused. The option name only words the message, so --time-limit reuses this check.
double parseSeconds(const std::string& text, const std::string& option = "--time") {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
        throw UsageError(option + " expects seconds from 0, not " + Sim::quotedText(text));
    return v;
}

// Splits at the first dash, so "10-20" gives 10 and 20, and a single frame is written "5-5".
// "-3-5" splits at its leading dash, leaving an empty first part that parseWhole refuses.
FrameRange parseFrames(const std::string& text) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) throw UsageError("--frames expects A-B, not " + Sim::quotedText(text));
    const FrameRange range{parseWhole(text.substr(0, dash), "--frames", 0, kMaxFrame),
                           parseWhole(text.substr(dash + 1), "--frames", 0, kMaxFrame)};
    if (range.last < range.first) throw UsageError("--frames: the last frame comes before the first");
    return range;
}

// "N" for both axes or "X,Y".
Downsample parseDownsampleFlag(const std::string& text) {
    // "2,4" gives 2 across and 4 down, while "3" gives 3 for both axes. Each part must lie from 1
    // to kMaxDownsample.
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        const int both = int(parseWhole(text, "--downsample", 1, kMaxDownsample));
        return {both, both};
    }
    return {int(parseWhole(text.substr(0, comma), "--downsample", 1, kMaxDownsample)),
            int(parseWhole(text.substr(comma + 1), "--downsample", 1, kMaxDownsample))};
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // value() moves i past the argument it returns, so a flag's value is never read again as a
        // flag or as the scene. At the end of the list it throws "X expects a value".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " expects a value");
            return args[++i];
        };
        if (arg == "--plugin")
            options.plugin = value();
        else if (arg == "--list")
            options.list = true;
        else if (arg == "-h" || arg == "--help")
            options.help = true;
        else if (arg == "--bpc") {
            const std::string& bits = value();
            // Only these exact texts get through, so the stoi below cannot throw.
            if (bits != "8" && bits != "16" && bits != "32") throw UsageError("--bpc expects 8, 16 or 32");
            options.bitsPerChannel = std::stoi(bits);
        } else if (arg == "--time")
            options.time = parseSeconds(value());
        else if (arg == "--frames")
            options.frames = parseFrames(value());
        else if (arg == "--threads")
            options.threads = int(parseWhole(value(), "--threads", 1, kMaxThreads));
        else if (arg == "--downsample")
            options.downsample = parseDownsampleFlag(value());
        else if (arg == "--inject-faults")
            options.injectFaults = parseFaultInjection(value());
        else if (arg == "--time-limit")
            options.timeLimit = parseSeconds(value(), arg);
        else if (arg == "--png-level")
            options.pngLevel = int(parseWhole(value(), arg, 0, 9));
        else if (arg == "--bake") {
            BakeKind kind;
            // kind is read only after parseBakeKind returns true.
            if (!parseBakeKind(value(), &kind)) throw UsageError("--bake expects light, shape or expression");
            options.bake = kind;
        } else if (arg == "-o")
            options.outputPath = value();
        else if (arg.size() > 1 && arg[0] == '-')
            throw UsageError("unknown option " + Sim::escapedText(arg));
        else if (options.scenePath.empty())
            options.scenePath = arg;
        else
            throw UsageError("more than one scene file");
    }
    // Both flags set the scene's single render time, so the pair is refused here, after every
    // argument is read, whatever their order.
    if (options.time && options.frames) throw UsageError("--time and --frames exclude each other");
    if (options.bake && options.frames) throw UsageError("--bake takes one time, not frames");
    // Help and list need neither a scene nor an output, so they return before the path checks.
    if (options.help || options.list) return options;
    if (options.scenePath.empty()) throw UsageError("no scene file");
    if (options.outputPath.empty()) throw UsageError("no output file (-o)");
    return options;
}

}  // namespace Render
