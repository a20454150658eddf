// The factory of the exploder shapes: the class of "Exploder Type" at the command's time.
#include <cmath>
#include <iterator>

#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

struct ShapeArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Orvane::Vector2<double> layerCentre;
    std::shared_ptr<Orvane::EffectHandle> effect;
    int base;
};

using Maker = std::unique_ptr<Exploder> (*)(const ShapeArgs&);

template <typename Shape>
std::unique_ptr<Exploder> make(const ShapeArgs& a) {
    return std::make_unique<Shape>(a.pluginId, a.inData, a.suites, a.layerCentre, a.effect, a.base);
}

// By "Exploder Type" value 1..14; separators build the Point shape.
constexpr Maker kShapes[] = {
    make<PointExploder>, make<PointExploder>, make<LineExploder>,   make<PathExploder>,
    make<TextLayerExploder>, make<PointExploder>, make<PlaneExploder>, make<LayerExploder>,
    make<DiskExploder>,  make<RingExploder>,  make<PointExploder>,  make<CuboidExploder>,
    make<SphereExploder>, make<SphereSurfaceExploder>,
};
static_assert(std::size(kShapes) == ExploderType::kCount, "one shape per item");

}  // namespace

int Exploder::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                     std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Exploder>& out) {
    const ShapeArgs args{pluginId, inData, suites, layerCentre, std::move(effect), base};
    double value = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    const int err = Orvane::getEffectValue<double>(pluginId, inData, suites, args.effect ? args.effect->get() : nullptr,
                                                   base + ExploderBlock::kType, now, AEGP_LTimeMode_LayerTime, false,
                                                   &value);
    const bool known = !err && std::isfinite(value) && value >= 1.0 && value < ExploderType::kCount + 1.0;
    out = known ? kShapes[int(value) - 1](args) : make<PointExploder>(args);
    return err ? err : out->init();
}

}  // namespace Common
