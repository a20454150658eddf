// A scene's project on a simulated host with the shipped plug-in file, ready to render the scene's frame as
// orvane-render renders it (its host settings, no per-sample or per-read log); for tests and benchmarks.
#pragma once

#include <memory>

#include "render/scene/scene.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace SceneTesting {

class SceneRun {
public:
    // Throws std::runtime_error when the plug-in file does not load.
    SceneRun(Render::Scene scene, int threads);

    Sim::BitDepth depth() const;
    // The render of the scene's time at its downsampling, with its error code.
    Sim::RenderResult render();

    Sim::Host host;
    Sim::Driver driver;
    Sim::Project project;
    Render::Scene spec;
    std::unique_ptr<Sim::PluginFile> plugin;
    Sim::Layer* layer = nullptr;
};

}  // namespace SceneTesting
