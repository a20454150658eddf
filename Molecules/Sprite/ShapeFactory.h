// Building a generator's shape from its type popup, for the generators whose shapes all take
// the same arguments (Emitter, Transporter): a table of makers by the popup's value 1..N,
// the first of them (the Point shape) for a value that cannot be read or names no item.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>

#include "AEGP_SuiteHandler.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/stream/stream.h"

namespace Common {

struct ShapeArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effect;
    int paramBase;
};

template <typename Base>
using ShapeMaker = std::unique_ptr<Base> (*)(const ShapeArgs&);

template <typename Base, typename Shape>
std::unique_ptr<Base> makeShape(const ShapeArgs& a) {
    return std::make_unique<Shape>(a.pluginId, a.inData, a.suites, a.effect, a.paramBase);
}

// Reads the popup at typeIndex at the command's time, builds its shape into out and
// initialises it; a failed read still builds the Point shape and returns the read's code.
template <typename Base, std::size_t N>
int createShape(const ShapeMaker<Base> (&shapes)[N], const ShapeArgs& args, int typeIndex, std::unique_ptr<Base>& out) {
    double value = 0.0;
    const A_Time now{args.inData->current_time, args.inData->time_scale};
    const auto effect = args.effect ? args.effect->get() : nullptr;
    const int err = Orvane::getEffectValue<double>(args.pluginId, args.inData, args.suites, effect, typeIndex, now,
                                                   AEGP_LTimeMode_LayerTime, false, &value);
    const bool known = !err && std::isfinite(value) && value >= 1.0 && value < N + 1.0;
    out = shapes[known ? std::size_t(value) - 1 : 0](args);
    return err ? err : out->init();
}

}  // namespace Common
