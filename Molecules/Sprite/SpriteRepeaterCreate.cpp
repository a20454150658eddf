// The factories of the Molecule Repeater: the layout class of "Repeater Type" at the command's
// time, with its axis count.
#include <cmath>
#include <iterator>

#include "Sprite/SpriteCircleRepeater.h"
#include "Sprite/SpriteCurveRepeater.h"
#include "Sprite/SpriteGridRepeater.h"
#include "Sprite/SpriteLayerRepeater.h"
#include "Sprite/SpriteLineRepeater.h"
#include "Sprite/SpritePathRepeater.h"
#include "Sprite/SpritePointRepeater.h"
#include "Sprite/SpritePolygonRepeater.h"
#include "Sprite/SpriteRectangleRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteSampledRepeater.h"
#include "Sprite/SpriteSpiralRepeater.h"
#include "Sprite/SpriteTextLayerRepeater.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

// Everything a layout constructor needs, gathered so one function pointer type can build any
// layout.
struct LayoutArgs {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Orvane::Vector2<double> layerCentre;
    std::shared_ptr<Orvane::EffectHandle> effect;
    std::shared_ptr<SpriteGenerator> child;  // with the stand-alone form only
    // Picks the constructor: true passes child, false uses the childless form, which never sees
    // child.
    bool withChild;
    int base;
    // Set by makeLayout from the type before a maker runs, so the factories' value of 1 is
    // replaced.
    int axisCount;
};

using LayoutMaker = std::unique_ptr<SpriteRepeater> (*)(const LayoutArgs&);

// Instantiated once per layout class, giving the table plain function pointers.
template <typename Layout>
std::unique_ptr<SpriteRepeater> makeRepeater(const LayoutArgs& a) {
    if (a.withChild) {
        return std::make_unique<Layout>(a.pluginId, a.inData, a.suites, a.layerCentre, a.effect, a.child, a.base,
                                        a.axisCount);
    }
    return std::make_unique<Layout>(a.pluginId, a.inData, a.suites, a.layerCentre, a.effect, a.base, a.axisCount);
}

// By 0-based "Repeater Type" item; separators and unknown items build the Point layout.
constexpr LayoutMaker kLayouts[] = {
    makeRepeater<SpritePointRepeater>,   makeRepeater<SpritePointRepeater>,
    makeRepeater<SpriteLineRepeater>,    makeRepeater<SpriteCurveRepeater>,
    makeRepeater<SpriteCircleRepeater>,  makeRepeater<SpriteSpiralRepeater>,
    makeRepeater<SpritePolygonRepeater>, makeRepeater<SpriteRectangleRepeater>,
    makeRepeater<SpritePathRepeater>,    makeRepeater<SpriteTextLayerRepeater>,
    makeRepeater<SpritePointRepeater>,   makeRepeater<SpriteGridRepeater>,
    makeRepeater<SpriteLayerRepeater>,   makeRepeater<SpritePointRepeater>,
    makeRepeater<SpritePlaneRepeater>,   makeRepeater<SpriteDiskRepeater>,
    makeRepeater<SpritePointRepeater>,   makeRepeater<SpriteCuboidRepeater>,
    makeRepeater<SpriteSphereRepeater>,  makeRepeater<SpriteSphereSurfaceRepeater>,
};
// Keeps the table in step with the popup's item count, so every in-range index has a maker.
static_assert(std::size(kLayouts) == SpriteRepeaterType::kCount, "one layout per item");

// The 0-based item of a popup value, truncated; a value that is no number gives -1.
int typeIndexOf(double value) {
    // Popup values are 1-based, so 3 gives item 2 (Line) and 0.5 truncates to item 0. Non-finite
    // values and magnitudes of a million or more give -1 before the int conversion could overflow.
    return std::isfinite(value) && std::fabs(value) < 1e6 ? int(value - 1.0) : -1;
}

// Builds the layout of the type read at the command's time; *read holds the read's error.
std::unique_ptr<SpriteRepeater> makeLayout(LayoutArgs args, int* readError) {
    double value = 0.0;
    // The type is read at the command's current time in layer time.
    const A_Time now{args.inData->current_time, args.inData->time_scale};
    *readError = Orvane::getEffectValue<double>(args.pluginId, args.inData, args.suites,
                                                args.effect ? args.effect->get() : nullptr, args.base, now,
                                                AEGP_LTimeMode_LayerTime, false, &value);
    // A failed read or an out-of-range item falls back to the Point layout with one axis, while
    // the read error is still reported through readError.
    const int t = *readError ? -1 : typeIndexOf(value);
    const bool known = t >= 0 && t < int(std::size(kLayouts));
    args.axisCount = known ? getSpriteRepeaterDimensiosn(t) : 1;
    return known ? kLayouts[t](args) : makeRepeater<SpritePointRepeater>(args);
}

}  // namespace

int SpriteRepeater::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                           std::shared_ptr<SpriteGenerator> child, std::shared_ptr<SpriteGenerator>& out) {
    int err = 0;
    std::unique_ptr<SpriteRepeater> made = makeLayout(
        {pluginId, inData, suites, layerCentre, std::move(effect), std::move(child), true, kStandAloneBase, 1}, &err);
    // The reference is taken before made is moved into out, so init still reaches the object now
    // owned by out.
    SpriteRepeater& repeater = *made;
    out = std::move(made);
    // init is skipped on a read error, leaving out holding an uninitialised Point layout.
    return err ? err : repeater.init();
}

int SpriteRepeater::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                           std::unique_ptr<SpriteRepeater>& out) {
    int err = 0;
    out = makeLayout({pluginId, inData, suites, layerCentre, std::move(effect), nullptr, false, kEmbeddedBase, 1},
                     &err);
    // The childless form follows the same order: the repeater is stored first, and init runs only
    // if the type was read.
    return err ? err : out->init();
}

}  // namespace Common
