// Camera and light layers of scene files: their settings as written, and the layers they
// become in the simulated host.
#pragma once

#include "scene.h"
#include "scene_node.h"
#include "sim/project.h"

namespace Render {

// {"type": "perspective" | "orthographic", "position", "pointOfInterest", "orientation", "rotation", "zoom"}
ViewLayerSpec parseCamera(const SceneNode& node);
// {"type": "point" | "spot" | "parallel" | "ambient", "position", "pointOfInterest", "orientation", "rotation",
//  "color", "intensity", "coneAngle", "coneFeather", "falloff": {"type", "radius", "distance"}}; every value but
// the falloff type may be a keyframe list.
ViewLayerSpec parseLight(const SceneNode& node);

// The camera or light layer of a spec, added to the composition.
Sim::Layer& addViewLayer(Sim::Composition& comp, const std::string& name, const ViewLayerSpec& spec);

}  // namespace Render
