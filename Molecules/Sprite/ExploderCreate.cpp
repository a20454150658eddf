// The factory of the exploder shapes: the class of "Exploder Type" at the command's time.
#include <cmath>
#include <iterator>

#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

// Carries the constructor arguments of every shape, so each maker takes one argument and the table
// below can hold plain function pointers.
struct ExploderArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Orvane::Vector2<double> layerCentre;
    std::shared_ptr<Orvane::EffectHandle> effect;
    int base;
};

using ExploderMaker = std::unique_ptr<Exploder> (*)(const ExploderArgs&);

// Each instantiation has the ExploderMaker signature, and every shape is built from the same six
// arguments.
template <typename Shape>
std::unique_ptr<Exploder> makeExploder(const ExploderArgs& a) {
    return std::make_unique<Shape>(a.pluginId, a.inData, a.suites, a.layerCentre, a.effect, a.base);
}

// By "Exploder Type" value 1..14; separators build the Point shape.
constexpr ExploderMaker kExploderShapes[] = {
    makeExploder<PointExploder>,  makeExploder<PointExploder>,         makeExploder<LineExploder>,
    makeExploder<PathExploder>,   makeExploder<TextLayerExploder>,     makeExploder<PointExploder>,
    makeExploder<PlaneExploder>,  makeExploder<LayerExploder>,         makeExploder<DiskExploder>,
    makeExploder<RingExploder>,   makeExploder<PointExploder>,         makeExploder<CuboidExploder>,
    makeExploder<SphereExploder>, makeExploder<SphereSurfaceExploder>,
};
// Ties the table to the type count, so any value that passes the range check in create indexes
// inside the table.
static_assert(std::size(kExploderShapes) == ExploderType::kCount, "one shape per item");

}  // namespace

int Exploder::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                     std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Exploder>& out) {
    const ExploderArgs args{pluginId, inData, suites, layerCentre, std::move(effect), base};
    double value = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    // The effect was moved into args, so args.effect, not the moved-from parameter, still holds it
    // here.
    const int err = Orvane::getEffectValue<double>(pluginId, inData, suites, args.effect ? args.effect->get() : nullptr,
                                                   base + ExploderBlock::kType, now, AEGP_LTimeMode_LayerTime, false,
                                                   &value);
    // Example: 3.0 picks entry 2, a Line shape; 14.7 truncates to entry 13; 0.5, 15, NaN or a
    // failed read build a Point.
    const bool known = !err && std::isfinite(value) && value >= 1.0 && value < ExploderType::kCount + 1.0;
    out = known ? kExploderShapes[int(value) - 1](args) : makeExploder<PointExploder>(args);
    return err ? err : out->init();
}

}  // namespace Common
