// Renders of a scene file with the shipped plug-in while the host fails calls at
// random: what each frame gave, which calls failed and what the host holds
// against the plug-in afterwards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/run/fault_report.h"
#include "render/scene/scene_build.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "sim/world.h"

namespace Campaign {

struct FrameOutcome {
    std::string failure;                 // effect, command and code; empty when the frame rendered
    std::shared_ptr<Sim::World> output;  // null when it failed
};

struct Run {
    std::vector<FrameOutcome> frames;
    std::vector<Sim::InjectedFault> injected;
    std::vector<std::string> hostFaults;  // after the plug-in is unloaded
};

struct SceneFile {
    std::string name;  // file name without .json
    std::string path;
};

namespace detail {

inline std::vector<double> frameTimes(const Render::Scene& scene, const Sim::Composition& comp) {
    if (const double* time = std::get_if<double>(&scene.render.when))
        return {*time, *time + comp.frameTime(1)};
    const Render::FrameRange range = std::get<Render::FrameRange>(scene.render.when);
    std::vector<double> times;
    for (long frame = range.first; frame <= range.last; ++frame) times.push_back(comp.frameTime(int(frame)));
    return times;
}

}  // namespace detail

// Renders each frame in a fresh host, with faults injected while the frames render
// when a plan is given. A scene given a time renders it and the frame after it, so
// a frame always follows one that may have failed.
inline Run render(const std::string& scenePath, int threads, std::optional<Sim::RandomFaultPlan> plan) {
    const Render::Scene scene = Render::loadScene(scenePath);
    const Sim::BitDepth depth = Sim::bitDepthFromBits(scene.render.bitsPerChannel);
    Sim::HostSettings settings;
    settings.threadCount = threads;
    Sim::Host host(settings);
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) throw std::runtime_error(error);
    Sim::Driver driver(host);
    Sim::Project project;
    const auto lookup = [&](const std::string& name) -> const Sim::EffectType* { return plugin->find(name); };
    const std::vector<Sim::Layer*> layers = Render::buildProject(scene, depth, lookup, driver, project);
    const Sim::Layer& layer = *layers.at(scene.render.layer);

    Run run;
    if (plan) host.faults().injectRandomFaults(plan->rate, plan->seed);
    for (double time : detail::frameTimes(scene, layer.composition())) {
        Sim::RenderResult result = driver.render(layer, time, depth);
        if (result.err != PF_Err_NONE || !result.output)
            run.frames.push_back({Render::describeFailure(result, layer), nullptr});
        else
            run.frames.push_back({{}, std::move(result.output)});
    }
    host.faults().stopRandomFaults();
    run.injected = host.faults().injectedFaults();
    plugin.reset();
    run.hostFaults = Render::hostFaults(host);
    return run;
}

// Every scene of examples/ and of this folder's scenes/, in path order.
inline std::vector<SceneFile> sceneFiles() {
    std::vector<SceneFile> files;
    for (const char* folder : {"/examples", "/tests/fault_campaign/scenes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVANE_SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".json")
                files.push_back({entry.path().stem().string(), entry.path().string()});
        }
    }
    std::sort(files.begin(), files.end(), [](const SceneFile& a, const SceneFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace Campaign
