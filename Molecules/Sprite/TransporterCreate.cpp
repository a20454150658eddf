// The factory of the transporter shapes: the class of " Type" at the command's time.
#include <cmath>
#include <iterator>

#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

struct ShapeArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effect;
    int base;
};

using Maker = std::unique_ptr<Transporter> (*)(const ShapeArgs&);

template <typename Shape>
std::unique_ptr<Transporter> make(const ShapeArgs& a) {
    return std::make_unique<Shape>(a.pluginId, a.inData, a.suites, a.effect, a.base);
}

// By " Type" value 1..13; separators build the Point shape.
constexpr Maker kShapes[] = {
    make<PointTransporter>,  make<PointTransporter>,  make<LineTransporter>,   make<PathTransporter>,
    make<TextLayerTransporter>, make<PointTransporter>, make<PlaneTransporter>, make<DiskTransporter>,
    make<RingTransporter>,   make<PointTransporter>,  make<CuboidTransporter>, make<SphereTransporter>,
    make<SphereSurfaceTransporter>,
};
static_assert(std::size(kShapes) == TransporterType::kCount, "one shape per item");

}  // namespace

int Transporter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                        std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Transporter>& out) {
    const ShapeArgs args{pluginId, inData, suites, std::move(effect), base};
    double value = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    const int err = Orvane::getEffectValue<double>(pluginId, inData, suites, args.effect ? args.effect->get() : nullptr,
                                                   base + TransporterBlock::kType, now, AEGP_LTimeMode_LayerTime,
                                                   false, &value);
    const bool known = !err && std::isfinite(value) && value >= 1.0 && value < TransporterType::kCount + 1.0;
    out = known ? kShapes[int(value) - 1](args) : make<PointTransporter>(args);
    return err ? err : out->init();
}

}  // namespace Common
