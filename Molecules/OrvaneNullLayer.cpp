#include "OrvaneNullLayer.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "OrvaneTime.h"
#include "aegp_layer_suite.h"
#include "orvane/utility/first_error.h"

namespace Common {

namespace {

// Bake layers are keyed at whole 1/100000 s.
constexpr int kBakeStepsPerSecond = 100000;

// a < b for times of any (non-zero) scales; the products fit in 64 bits.
bool earlier(const A_Time& a, const A_Time& b) {
    return std::int64_t(a.value) * std::int64_t(b.scale) < std::int64_t(b.value) * std::int64_t(a.scale);
}

}  // namespace

NullLayer::NullLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp,
                     AEGP_LayerH source)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites), comp_(comp), source_(source) {}

PF_Err NullLayer::toCompTime(double seconds, A_Time& out) const {
    const A_Time layerTime = Time::toHostTime(seconds, kBakeStepsPerSecond);
    const PF_Err err = suites_.LayerSuite13()->AEGP_ConvertLayerToCompTime(source_, &layerTime, &out);
    if (err) out = {0, 1};
    return err;
}

// A negative duration counts backwards from start: the layer then begins at start +
// duration and lasts |duration|, so the host never sees a negative length.
PF_Err NullLayer::setTiming(double start, double duration) const {
    A_Time a{}, b{};
    PF_Err err = toCompTime(start, a);
    if (!err) err = toCompTime(start + duration, b);
    if (err) return err;
    if (earlier(b, a)) std::swap(a, b);
    const A_Time length = Time::toHostTime(std::fabs(duration), kBakeStepsPerSecond);
    return suites_.LayerSuite13()->AEGP_SetLayerInPointAndDuration(layer_, AEGP_LTimeMode_CompTime, &a, &length);
}

PF_Err NullLayer::disposeSlots(std::initializer_list<Slot*> slots) {
    PF_Err err = PF_Err_NONE;
    for (Slot* slot : slots) {
        err = slot->end();
        if (err) break;
    }
    for (auto it = std::rbegin(slots); it != std::rend(slots); ++it) err = Orvane::firstError(err, (*it)->release());
    return err;
}

AEGP_ColorVal NullLayer::colorValue(const Orvane::Color<float>& color) {
    return {Orvane::toAlphaFloat(color.alpha), color.red, color.green, color.blue};
}

}  // namespace Common
