// The factory of the emitter shapes: the class of "Emitter Type" at the command's time.
#include <cmath>
#include <iterator>

#include "Sprite/CuboidEmitter.h"
#include "Sprite/DiskEmitter.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/LayerEmitter.h"
#include "Sprite/LineEmitter.h"
#include "Sprite/PathEmitter.h"
#include "Sprite/PlaneEmitter.h"
#include "Sprite/PointEmitter.h"
#include "Sprite/SphereEmitter.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

struct ShapeArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effect;
    int paramBase;
};

using Maker = std::unique_ptr<Emitter> (*)(const ShapeArgs&);

template <typename Shape>
std::unique_ptr<Emitter> make(const ShapeArgs& a) {
    return std::make_unique<Shape>(a.pluginId, a.inData, a.suites, a.effect, a.paramBase);
}

// By "Emitter Type" value 1..14; separators build the Point shape.
constexpr Maker kShapes[] = {
    make<PointEmitter>, make<PointEmitter>,  make<LineEmitter>,   make<PathEmitter>,          make<TextLayerEmitter>,
    make<PointEmitter>, make<PlaneEmitter>,  make<LayerEmitter>,  make<DiskEmitter>,          make<RingEmitter>,
    make<PointEmitter>, make<CuboidEmitter>, make<SphereEmitter>, make<SphereSurfaceEmitter>,
};
static_assert(std::size(kShapes) == EmitterType::kCount, "one shape per item");

}  // namespace

int Emitter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                    std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, std::unique_ptr<Emitter>& out) {
    const ShapeArgs args{pluginId, inData, suites, std::move(effect), paramBase};
    double value = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    const int err =
        Orvane::getEffectValue<double>(pluginId, inData, suites, args.effect ? args.effect->get() : nullptr,
                                       paramBase + EmitterOffset::kType, now, AEGP_LTimeMode_LayerTime, false, &value);
    const bool known = !err && std::isfinite(value) && value >= 1.0 && value < EmitterType::kCount + 1.0;
    out = known ? kShapes[int(value) - 1](args) : make<PointEmitter>(args);
    return err ? err : out->init();
}

}  // namespace Common
