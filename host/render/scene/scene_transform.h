// What a scene sets on any layer besides its source: "null" in place of a source, the
// "threeD" and "motionBlur" switches and the "transform" streams. Cameras and lights set
// their own placement (scene_view_layers.h) with the rotation readers below.
#pragma once

#include <vector>

#include "scene.h"
#include "scene_node.h"
#include "sim/project.h"

namespace Render {

// The layer's "null" member: true makes a null layer, which has no source, camera, light,
// effects, masks or text.
bool parseNull(const SceneNode& layerNode, const SceneNode& null);

// "threeD", "motionBlur" and "transform" of a layer whose kind (layer.view) is known.
void parseLayerSwitches(const SceneNode& layerNode, LayerSpec& layer);

// "orientation": degrees [x, y, z]; "rotation": degrees about z, or [x, y, z] on a 3D layer.
void parseOrientation(const SceneNode& node, std::vector<StreamSetting>& streams);
void parseRotation(const SceneNode& node, bool threeD, std::vector<StreamSetting>& streams);

// Sets the switches and transform streams of spec on the layer made from it.
void applyLayerSwitches(Sim::Layer& layer, const LayerSpec& spec);

}  // namespace Render
