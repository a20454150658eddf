// Lays a parsed scene out as a simulated-host project: the composition, its layers
// with their sources, and their effects applied (parameter setup) and set.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene.h"
#include "sim/driver.h"
#include "sim/project.h"

namespace Render {

// A build the host's stop cut short between two effects: a scene of thousands takes tenths of a second to set up.
struct SetupStopped : std::runtime_error {
    SetupStopped() : std::runtime_error("stopped while the effects were set up") {}
};

// The effect type of a match name, null when the plug-in file has none.
using EffectLookup = std::function<const Sim::EffectType*(const std::string& matchName)>;

// Adds the scene's composition to the project and returns its layers in scene
// order. Image sources are read at `depth`, each file once. Throws SceneError naming the place of
// an unknown effect or parameter, an unsuitable value, keyframes on a parameter that
// cannot vary over time, an unreadable image or an effect whose parameter setup failed;
// ReadStopped when the host's stop (Sim::Faults::abortRaised) comes while an image is read, and SetupStopped when
// it has come before an effect is applied.
std::vector<Sim::Layer*> buildProject(const Scene& scene, Sim::BitDepth depth, const EffectLookup& lookup,
                                      Sim::Driver& driver, Sim::Project& project);

// The host's downsample factors for the scene's divisors (1 / divisor on each axis).
Sim::Downsample hostDownsample(const Downsample& divisors);

}  // namespace Render
