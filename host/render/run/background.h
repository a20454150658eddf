// The composition's background under a rendered layer.
#pragma once

#include "render/scene/scene.h"
#include "sim/world.h"

namespace Sim {
class ThreadPool;
}

namespace Render {

// Straight-alpha "over" in double precision, per pixel p over background b:
//   a = p.a + b.a (1 - p.a);  c = (p.c p.a + b.c b.a (1 - p.a)) / a  (0 when a = 0),
// with p.a clamped to 0..1 (NaN as 0),
// then converted back to the world's depth as the host converts colours. A fully
// transparent background leaves the world untouched. Row bands on the pool's threads when there is one; with a stop
// check, pieces of a few megabytes each started only while `stopped` says no: false when the stop came first, the
// world then partly done.
bool putOverBackground(Sim::World& world, const Rgba& background, Sim::ThreadPool* pool = nullptr,
                       const Sim::World::StopCheck& stopped = nullptr);

}  // namespace Render
