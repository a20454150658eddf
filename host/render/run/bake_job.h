// The bake option of orvane-render: the bake popup of the Molecules effect on the
// scene's render layer is set to an action at the render time, as a user would, and the
// project that results is written as JSON: per layer its kind, name, timing, animated
// or expression-driven transform and light properties, and its effects with their
// parameters' values or keyframes; then the undo groups the bake opened.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "sim/driver.h"
#include "sim/project.h"

namespace Render {

// The bake popup's actions ("Execute(Light)", "Execute(Shape)", "Execute(Shape/Expression)").
enum class BakeKind { Light = 2, Shape = 3, ShapeExpression = 4 };

// "light", "shape" or "expression"; false for any other word.
bool parseBakeKind(const std::string& word, BakeKind* kind);

// Runs the bake on the first Molecules effect of the layer at composition seconds. The
// command's error code; -1 when the layer carries no Molecules effect. *shown receives the
// message the host shows for the command.
PF_Err bakeLayer(Sim::Driver& driver, Sim::Layer& layer, double time, BakeKind kind, std::string* shown = nullptr);

nlohmann::json projectJson(Sim::Host& host, Sim::Composition& comp);
// The parts projectJson is made of, for a writer that makes and writes one layer at a time (project_file.h): the
// project with an empty list of layers, and the entry of one layer in that list.
nlohmann::json projectWithoutLayers(Sim::Host& host, Sim::Composition& comp);
nlohmann::json layerJson(Sim::Layer& layer);

}  // namespace Render
