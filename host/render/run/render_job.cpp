#include "render_job.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "background.h"
#include "fault_report.h"
#include "render/files/file_error.h"
#include "frame_outputs.h"
#include "frame_writer.h"
#include "interrupt.h"
#include "render/files/output_file.h"
#include "render/image/png_io.h"
#include "project_file.h"
#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "sim/shown_text.h"
#include "sim/thread_pool.h"
#include "render/files/write_stop.h"

namespace Render {
namespace {

// A failure already worded for the user.
struct JobError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An effect failed the frame; with faults injected the render goes on to the next.
struct FrameFailed : JobError {
    using JobError::JobError;
};

std::string hex(A_u_long v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v));
    return text;
}

void listEffects(const Sim::PluginFile& plugin, std::ostream& out) {
    for (const auto& type : plugin.effects())
        out << type->matchName << '\t' << type->name << '\t' << type->category << '\t' << type->entryPointName << '\t'
            << hex(type->version) << '\t' << hex(A_u_long(type->outFlags)) << '\t' << hex(A_u_long(type->outFlags2))
            << '\n';
}

Scene loadSceneWithOptions(const Options& options) {
    Scene scene;
    try {
        scene = loadScene(options.scenePath);
    } catch (const SceneError& e) {
        throw JobError(fileFault(options.scenePath, e.what()));
    }
    if (options.bitsPerChannel) scene.render.bitsPerChannel = *options.bitsPerChannel;
    if (options.time) scene.render.when = *options.time;
    if (options.frames) scene.render.when = *options.frames;
    if (options.downsample) scene.render.downsample = *options.downsample;
    return scene;
}

std::unique_ptr<Sim::PluginFile> loadPlugin(Sim::Host& host, const std::string& path) {
    std::string error;
    auto plugin = Sim::PluginFile::load(host, path, &error);
    if (!plugin) throw JobError(error.empty() ? fileFault(path, "cannot load the plug-in file") : error);
    return plugin;
}

std::string formatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

struct Frame {
    double time;  // composition seconds
    long number;  // of the range; 0 for one time
    std::string label;  // for messages
};

std::string timeLabel(double time) { return "time " + formatSeconds(time); }
std::string frameLabel(long frame) { return "frame " + std::to_string(frame); }

// The frames to render, each made when it is asked for: a range of millions of frames keeps no list of them.
class FramesToRender {
public:
    FramesToRender(const Scene& scene, const Sim::Composition& comp) : comp_(comp) {
        if (const double* time = std::get_if<double>(&scene.render.when)) {
            time_ = *time;
            return;
        }
        const FrameRange range = std::get<FrameRange>(scene.render.when);
        first_ = range.first;
        count_ = std::size_t(range.last - range.first + 1);
    }

    std::size_t size() const { return count_; }
    Frame operator[](std::size_t i) const {
        if (time_) return {*time_, 0, timeLabel(*time_)};
        const long frame = first_ + long(i);
        return {comp_.frameTime(int(frame)), frame, frameLabel(frame)};
    }

private:
    const Sim::Composition& comp_;
    std::optional<double> time_;  // one time, not a range
    long first_ = 0;
    std::size_t count_ = 1;
};

// The frames' range, when the scene renders one, as the output takes it.
std::optional<std::pair<long, long>> frameRange(const Scene& scene) {
    if (std::holds_alternative<double>(scene.render.when)) return std::nullopt;
    const FrameRange range = std::get<FrameRange>(scene.render.when);
    return std::make_pair(long(range.first), long(range.last));
}

// A stop heard while the scene was built is reported as the first frame's, which it kept from being rendered.
std::string firstLabel(const Scene& scene) {
    if (const double* time = std::get_if<double>(&scene.render.when)) return timeLabel(*time);
    return frameLabel(std::get<FrameRange>(scene.render.when).first);
}

// The frame over the composition's background; an abort raised by `interrupt` is reported as such.
std::shared_ptr<const Sim::World> renderFrame(Sim::Driver& driver, Sim::Host& host, const Sim::Layer& layer,
                                              const Scene& scene, const Frame& frame,
                                              const RenderInterrupt& interrupt) {
    const auto depth = Sim::bitDepthFromBits(scene.render.bitsPerChannel);
    const Sim::RenderResult result =
        driver.render(layer, frame.time, depth, hostDownsample(scene.render.downsample));
    // A stop that comes after the effects is heard before the background, a step of the host's own.
    if ((result.err == PF_Interrupt_CANCEL || result.err == PF_Err_NONE) && !interrupt.reason().empty())
        throw JobError(frame.label + ": stopped, " + interrupt.reason());
    if (result.err != PF_Err_NONE || !result.output)
        throw FrameFailed(frame.label + ": " + describeFailure(result, layer) +
                          (result.message.empty() ? "" : ": " + result.message));
    if (!putOverBackground(*result.output, scene.composition.background, &host.threads(), host.userStop()))
        throw JobError(frame.label + ": stopped, " + interrupt.reason());
    return result.output;
}

// Ends a render with injected faults: unloads the plug-in and reports what the host
// holds against it; 1 when anything leaked.
int finishFaultedRender(Sim::Host& host, std::unique_ptr<Sim::PluginFile> plugin, std::size_t failedFrames,
                        std::size_t frames, std::ostream& err) {
    host.faults().stopRandomFaults();
    err << "orvane-render: injected faults: " << host.faults().injectedFaults().size() << " host calls failed, "
        << failedFrames << " of " << frames << " frames failed\n";
    plugin.reset();
    const std::vector<std::string> faults = hostFaults(host);
    for (const std::string& fault : faults) err << "orvane-render: leak: " << fault << '\n';
    return faults.empty() ? 0 : 1;
}

// A bake instead of a render: the project after it goes to the output file as JSON. An abort raised by
// `interrupt` is reported as such.
int bakeScene(Sim::Driver& driver, Sim::Host& host, Sim::Layer& layer, const Scene& scene, BakeKind kind,
              const std::string& path, FrameOutputs& output, const RenderInterrupt& interrupt) {
    const double* time = std::get_if<double>(&scene.render.when);
    if (!time) throw JobError("--bake takes one time, not frames");
    std::string shown;
    // The bake command comes at the render's resolution, as a host sends it at the view's.
    driver.setCommandDownsample(hostDownsample(scene.render.downsample));
    const PF_Err err = bakeLayer(driver, layer, *time, kind, &shown);
    if (err == -1) throw JobError("the render layer carries no Molecules effect to bake");
    if (err == PF_Interrupt_CANCEL && !interrupt.reason().empty())
        throw JobError("time " + formatSeconds(*time) + ": stopped, " + interrupt.reason());
    if (err != PF_Err_NONE)
        throw JobError("the bake failed with error " + std::to_string(err) + (shown.empty() ? "" : ": " + shown));
    try {
        writeProjectFile(path, host, layer.composition(), host.userStop(), output.place(0, host.userStop()));
    } catch (const WriteStopped&) {
        throw JobError("time " + formatSeconds(*time) + ": stopped, " + interrupt.reason());
    }
    return 0;
}

// What a run holds, made as it goes: the host, its stop, the plug-in file and the project, let go of in the
// opposite order.
struct Job {
    std::optional<Sim::Host> host;
    std::optional<RenderInterrupt> interrupt;
    std::unique_ptr<Sim::PluginFile> plugin;
    std::optional<Sim::Driver> driver;
    Sim::Project project;

    bool stopped() const { return interrupt && !interrupt->reason().empty(); }
};

int run(Job& job, const Options& options, const std::string& defaultPlugin, std::ostream& out, std::ostream& err,
        const std::function<void(int)>& whenStopped) {
    const Scene scene = options.list ? Scene{} : loadSceneWithOptions(options);
    Sim::HostSettings settings;
    if (options.threads) settings.threadCount = *options.threads;
    settings.logSamples = false;
    settings.logStreamReads = false;
    Sim::Host& host = job.host.emplace(settings);
    RenderInterrupt& interrupt = job.interrupt.emplace(host.faults(), options.timeLimit);
    if (job.stopped()) throw JobError(firstLabel(scene) + ": stopped, " + interrupt.reason());
    std::unique_ptr<Sim::PluginFile>& plugin = job.plugin = [&] {
        // The load polls no abort and may wait for ever (a FIFO, a stalled file system): a stop during it is told
        // as one before the first frame and handed over at once, which ends the process.
        std::function<void(const std::string&)> end;
        if (whenStopped)
            end = [&](const std::string& reason) {
                err << "orvane-render: " << firstLabel(scene) << ": stopped, " << reason << '\n';
                whenStopped(1);
            };
        const RenderInterrupt::DeafStep deaf(interrupt, std::move(end));
        return loadPlugin(host, options.plugin.value_or(defaultPlugin));
    }();
    if (options.list) {
        listEffects(*plugin, out);
        return 0;
    }
    Sim::Driver& driver = job.driver.emplace(host);
    Sim::Project& project = job.project;
    std::vector<Sim::Layer*> layers;
    try {
        const auto lookup = [&](const std::string& name) -> const Sim::EffectType* { return plugin->find(name); };
        layers = buildProject(scene, Sim::bitDepthFromBits(scene.render.bitsPerChannel), lookup, driver, project);
    } catch (const SceneError& e) {
        throw JobError(fileFault(options.scenePath, e.what()));
    } catch (const ReadStopped&) {
        throw JobError(firstLabel(scene) + ": stopped, " + interrupt.reason());
    } catch (const SetupStopped&) {
        throw JobError(firstLabel(scene) + ": stopped, " + interrupt.reason());
    }
    Sim::Layer& layer = *layers.at(scene.render.layer);
    // A path the system refuses whatever is written is said before the work, not after it; what the check found
    // is held to the write.
    std::optional<FrameOutputs> checkedOutputs;
    try {
        checkedOutputs.emplace(options.outputPath, options.bake ? std::nullopt : frameRange(scene), host.userStop());
    } catch (const WriteStopped&) {
        throw JobError(firstLabel(scene) + ": stopped, " + interrupt.reason());
    }
    FrameOutputs& outputs = *checkedOutputs;
    if (options.bake)
        return bakeScene(driver, host, layer, scene, *options.bake, options.outputPath, outputs, interrupt);
    const FramesToRender frames(scene, layer.composition());
    if (options.injectFaults) host.faults().injectRandomFaults(options.injectFaults->rate, options.injectFaults->seed);
    std::size_t failedFrames = 0;
    std::vector<size_t> queued;  // indices of the frames handed to the writer, in order
    size_t written = 0;
    FrameWriter writer(
        options.pngLevel,
        [&](const std::string& path) {
            const size_t i = queued[written++];
            if (frames.size() > 1)
                err << frames[i].label << " (" << i + 1 << "/" << frames.size() << ") -> " << Sim::escapedText(path)
                    << '\n';
        },
        &host.threads(), host.userStop());
    // A file the stop cut short is its frame's: that frame is the unfinished one.
    const auto finishWrites = [&] {
        try {
            writer.finish();
        } catch (const WriteStopped&) {
            throw JobError(frames[queued[written]].label + ": stopped, " + interrupt.reason());
        }
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame frame = frames[i];
        std::shared_ptr<const Sim::World> image;
        try {
            image = renderFrame(driver, host, layer, scene, frame, interrupt);
        } catch (const FrameFailed& e) {
            finishWrites();  // the frames before stay, and so do their progress lines
            if (!options.injectFaults) throw;
            err << "orvane-render: " << e.what() << '\n';
            ++failedFrames;
            continue;
        } catch (...) {
            finishWrites();
            throw;
        }
        finishWrites();
        OutputPlace place;
        try {
            place = outputs.place(frame.number, host.userStop());
        } catch (const WriteStopped&) {
            throw JobError(frame.label + ": stopped, " + interrupt.reason());
        }
        queued.push_back(i);
        writer.write(std::move(image), outputs.path(frame.number), std::move(place));
    }
    finishWrites();
    // A stop that came as the last file went in, which that write could not hear, still ends the run as stopped.
    interrupt.hearSignals();
    if (job.stopped() && !queued.empty())
        throw JobError(frames[queued.back()].label + ": stopped, " + interrupt.reason());
    if (options.injectFaults) return finishFaultedRender(host, std::move(plugin), failedFrames, frames.size(), err);
    return 0;
}

}  // namespace

int runRender(const Options& options, const std::string& defaultPlugin, std::ostream& out, std::ostream& err,
              const std::function<void(int)>& whenStopped) {
    Job job;
    try {
        return run(job, options, defaultPlugin, out, err, whenStopped);
    } catch (const JobError& e) {
        err << "orvane-render: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "orvane-render: out of memory\n";
    } catch (const std::exception& e) {
        err << "orvane-render: " << e.what() << '\n';
    }
    if (job.stopped() && whenStopped) whenStopped(1);
    return 1;
}

}  // namespace Render
