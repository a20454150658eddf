/*
 * Builds a scene's project on a host configured like the render tool and renders the scene's
 * chosen layer. The constructor loads the plug-in, builds the project with effect names resolved
 * through the plug-in, and keeps the layer the scene names. render uses that layer together with
 * the scene's time, bit depth and downsampling.
 */
#include "support/scene_run.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "render/scene/scene_build.h"

namespace SceneTesting {

namespace {

// The thread count is passed through, and logging of samples and stream reads is turned off.
Sim::HostSettings renderSettings(int threads) {
    Sim::HostSettings settings;
    settings.threadCount = threads;
    settings.logSamples = false;
    settings.logStreamReads = false;
    return settings;
}

}  // namespace

SceneRun::SceneRun(Render::Scene scene, int threads)
    : host(renderSettings(threads)), driver(host), spec(std::move(scene)) {
    std::string error;
    plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) throw std::runtime_error(error);
    // The project builder resolves each effect name to the plug-in's effect type through this
    // lookup.
    const auto lookup = [&](const std::string& name) -> const Sim::EffectType* { return plugin->find(name); };
    layer = Render::buildProject(spec, depth(), lookup, driver, project).at(spec.render.layer);
}

Sim::BitDepth SceneRun::depth() const { return Sim::bitDepthFromBits(spec.render.bitsPerChannel); }

Sim::RenderResult SceneRun::render() {
    // std::get throws std::bad_variant_access when the scene's time is not held as a double.
    return driver.render(*layer, std::get<double>(spec.render.when), depth(),
                         Render::hostDownsample(spec.render.downsample));
}

}  // namespace SceneTesting
