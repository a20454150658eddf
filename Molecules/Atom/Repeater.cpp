/*
 * Draws its children many times, at places given by a layout picked from the repeater type. The
 * constructor builds the layout and a centre offset. init binds streams into separate lists: per
 * draw, scatter, colour transition, per-copy transition values and layout, and then lets the
 * layout bind its own streams. draw updates the streams, lets the layout count rows and columns,
 * builds the main, X and (for two-axis layouts) Y orders, and then walks every copy. For each copy
 * it samples the transitions at the copy's order position, folds them with the scatter, and hands
 * the children a new matrix and new records. The same class also serves as an effector, which
 * reads its target once.
 */
#include "Atom/Repeater.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Atom/CircleLayout.h"
#include "Atom/CurveLayout.h"
#include "Atom/GridLayout.h"
#include "Atom/LayoutMath.h"
#include "Atom/LineLayout.h"
#include "Atom/OutlineLayout.h"
#include "Atom/ParameterUnits.h"
#include "Atom/PathLayout.h"
#include "Atom/PointLayout.h"
#include "Atom/SampledLayout.h"
#include "Atom/SpiralLayout.h"
#include "Atom/TextLayerLayout.h"
#include "Atom/RepeaterParams.h"
#include "Atom/RepeaterStreams.h"
#include "Refusals.h"
#include "OrvaneHashRandom.h"
#include "orvane/parameter/checkout.h"

namespace Common {

namespace {

using namespace RepeaterGroup;
using Units::percent;
using Units::percentFloat;
using Units::radians;

// Any other draw mode draws no child (see drawCopyChildren).
enum DrawMode { kSimultaneously = 1, kSequentially = 2, kRandom = 3 };

// A zero denominator counts as no downsampling, so there is no division by zero; for example, 1/2
// gives 0.5.
double downsampleFactor(const PF_RationalScale& s) { return s.den == 0 ? 1.0 : double(s.num) / double(s.den); }

// Moves the origin to the layer centre at the current resolution: a centre of (960, 540) at half
// resolution gives a translation of (-480, -270).
Orvane::Matrix3<double> centreOffset(const PF_InData* inData, const Orvane::Vector2<double>& centre) {
    return Orvane::translation(Orvane::Vector2<double>(-(centre.x * downsampleFactor(inData->downsample_x)),
                                                       -(centre.y * downsampleFactor(inData->downsample_y))));
}

// The layout of a 0-based "Repeater Type"; a separator builds the layout of the item after
// it, and every value outside 1..14 the Point layout.
std::unique_ptr<RepeaterLayout> layoutFor(int repeaterType, PF_InData* inData) {
    switch (repeaterType) {
        case 1:
        case 2:
            return std::make_unique<LineLayout>(inData);
        case 3:
            return std::make_unique<CurveLayout>(inData);
        case 4:
            return std::make_unique<CircleLayout>(inData);
        case 5:
            return std::make_unique<SpiralLayout>(inData);
        case 6:
            return std::make_unique<OutlineLayout>(inData, OutlineLayout::Shape::Polygon);
        case 7:
            return std::make_unique<OutlineLayout>(inData, OutlineLayout::Shape::Rectangle);
        case 8:
            return std::make_unique<PathLayout>(inData);
        case 9:
            return std::make_unique<TextLayerLayout>(inData);
        case 10:
        case 11:
            return std::make_unique<GridLayout>(inData);
        case 12:
        case 13:
            return std::make_unique<SampledLayout>(inData, SampledLayout::Shape::Plane);
        case 14:
            return std::make_unique<SampledLayout>(inData, SampledLayout::Shape::Disk);
        default:
            // The Point layout is the only one built without inData.
            return std::make_unique<PointLayout>();
    }
}

// The child a copy draws in the Sequentially and Random modes; -1 for none.
int chosenChild(int drawMode, int drawSeed, std::int64_t i, std::int64_t j, int childCount) {
    // Without children no copy draws anything.
    if (childCount < 1) {
        return -1;
    }
    // Sequentially cycles through the children by i + j, wrapped into range by wrapIndex.
    if (drawMode == kSequentially) {
        return wrapIndex(i + j, childCount);
    }
    // Any mode other than Sequentially reaches here. drawSeed shifts j, so the same copy picks a
    // different child under another seed. The clamp keeps a hash value of exactly 1 from giving an
    // index one past the end.
    const int k = static_cast<int>(hashRandom(double(i), double(j + drawSeed)) * childCount);
    return k < childCount ? k : childCount - 1;
}

}  // namespace

// out is set before init, so the caller holds the repeater even when init returns an error.
int Repeater::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                     std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType, int base,
                     bool newGroup, std::vector<std::shared_ptr<Atom>>&& children, std::shared_ptr<Atom>& out) {
    auto repeater = std::make_shared<Repeater>(pluginId, inData, suites, layerCentre, std::move(effect), moleculeIndex,
                                               repeaterType, base, newGroup, std::move(children));
    out = repeater;
    return repeater->init();
}

// The effector form: no children and no group.
int Repeater::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                     std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex, int repeaterType,
                     std::shared_ptr<Effector>& out) {
    auto repeater = std::make_shared<Repeater>(pluginId, inData, suites, layerCentre, std::move(effect), moleculeIndex,
                                               repeaterType);
    out = repeater;
    return repeater->init();
}

// The atom form, with isEffector false.
Repeater::Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre_,
                   std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex_, int repeaterType_, int base_,
                   bool newGroup_, std::vector<std::shared_ptr<Atom>>&& children)
    : Repeater(pluginId, inData, suites, layerCentre_, std::move(effect), moleculeIndex_, repeaterType_, base_, false,
               newGroup_, std::move(children)) {}

// The effector form uses kEffectorBase as its parameter base, is marked as an effector and has no
// children.
Repeater::Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre_,
                   std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex_, int repeaterType_)
    : Repeater(pluginId, inData, suites, layerCentre_, std::move(effect), moleculeIndex_, repeaterType_, kEffectorBase,
               true, false, {}) {}

// The axis count, the centre offset and the layout are fixed here from the type and the layer
// centre; they never change after construction.
Repeater::Repeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre_,
                   std::shared_ptr<Orvane::EffectHandle> effect, int moleculeIndex_, int repeaterType_, int base_,
                   bool isEffector_, bool newGroup_, std::vector<std::shared_ptr<Atom>>&& children)
    : Effector(pluginId, inData, suites, std::move(effect), std::move(children)),
      base(base_),
      isEffector(isEffector_),
      layerCentre(layerCentre_),
      twoAxes_(repeaterAxisCount(repeaterType_) > 1),
      offsetMatrix_(centreOffset(inData, layerCentre_)),
      layout_(layoutFor(repeaterType_, inData)) {
    // These members belong to the base class, so they are set in the body and not in the
    // initialiser list.
    moleculeIndex = moleculeIndex_;
    repeaterType = repeaterType_;
    newGroup = newGroup_;
    // The atom form takes the name of the shape atom whose group it is.
    name = "Repeater Atom";
}

Repeater::~Repeater() = default;

// The layout binds only when the repeater's own streams bound without error.
int Repeater::init() {
    const int err = initRepeater();
    return err != 0 ? err : bindLayout();
}

int Repeater::initRepeater() {
    // An effector reads its target before binding anything. Each bindAt below is skipped once err
    // is non-zero, so the first failure is the error that is returned.
    int err = isEffector ? readTarget() : 0;
    // Streams in streams_ are updated once per draw.
    bindAt(err, streams_, kDrawMode, drawMode_);
    bindAt(err, streams_, kDrawSeed, drawSeed_);
    bindAt(err, streams_, kColorTransitionMode, colorTransition_.mode);
    bindAt(err, streams_, kColorTransitionPer, colorTransition_.per);
    bindAt(err, streams_, kColorTransitionSeed, colorTransition_.seed);
    bindAt(err, streams_, kColorTransitionInPoint, colorTransition_.inPoint);
    bindAt(err, streams_, kColorTransitionDuration, colorTransition_.duration);
    // The colour and opacity of the colour transition get their own list, because they are
    // re-sampled for each copy.
    bindAt(err, colorTransitionStreams_, kColorTransitionColor, colorTransition_.color);
    bindAt(err, colorTransitionStreams_, kColorTransitionOpacity, colorTransition_.opacity, percentFloat);
    bindOrder(err, kOrder, order_);
    bindTransition(err, kTransition, transition_);
    bindOrder(err, kOrderX, orderX_);
    bindTransition(err, kTransitionX, transitionX_);
    // A one-axis layout binds no Y order or Y transition, and draw never samples them.
    if (twoAxes_) {
        bindOrder(err, kOrderY, orderY_);
        bindTransition(err, kTransitionY, transitionY_);
    }
    bindScatter(err);
    // Whatever failed, the scatter stays usable: flags from the amounts read so far.
    scatter_.enable();
    // On a cache miss the scatter of copy (i, j) is computed from the current amounts. The key's
    // time is not used to compute the value and only keeps entries apart.
    scatterCache_.loader = [this](ScatterKey key, ScatterValue* value) {
        *value = scatter_.valueFor(key.i, key.j, key.seed);
        return 0;
    };
    return err;
}

// Read once: the molecule model places the effector by it before any draw.
int Repeater::readTarget() {
    // A failed read leaves the target at 0 and returns the error.
    double value = 0.0;
    const int err = readOnce(kTargetIndex, value);
    // The whole-number part of the value becomes the target.
    target = err == 0 ? integerPart(value, 0) : 0;
    return err;
}

template <typename T>
void Repeater::bindAt(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert) {
    if (err == 0) {
        err = addStream<T>(list, base + offset, target, std::move(convert));
    }
}

void Repeater::bindOrder(int& err, int offset, OrderParameters& order) {
    bindAt(err, streams_, offset + Order::kMode, order.mode);
    bindAt(err, streams_, offset + Order::kSeed, order.seed);
}

// The range joins the per-draw list; the values are re-read per copy.
void Repeater::bindTransition(int& err, int offset, TransitionGroup& group) {
    // The centre is captured by value, so the position converter does not refer back to the
    // repeater. A keyed position of (1000, 540) with the centre at (960, 540) becomes (40, 0).
    const Orvane::Vector2<double> centre = layerCentre;
    RepeaterTransitionParameters& v = group.values;
    // The in point and duration are updated once per draw in streams_; the values below go to
    // group.streams and are sampled per copy.
    bindAt(err, streams_, offset + Transition::kInPoint, group.range.inPoint);
    bindAt(err, streams_, offset + Transition::kDuration, group.range.duration);
    bindAt(err, group.streams, offset + Transition::kPosition, v.position,
           [centre](Orvane::Vector2<double> p) { return p - centre; });
    bindAt(err, group.streams, offset + Transition::kScale, v.scale, percent);
    bindAt(err, group.streams, offset + Transition::kGraphicScalingOnly, v.graphicScalingOnly);
    bindAt(err, group.streams, offset + Transition::kRotation, v.rotation, radians);
    bindAt(err, group.streams, offset + Transition::kOpacity, v.opacity, percent);
    bindAt(err, group.streams, offset + Transition::kHue, v.hue);
    bindAt(err, group.streams, offset + Transition::kLightness, v.lightness, percentFloat);
    bindAt(err, group.streams, offset + Transition::kSaturation, v.saturation, percentFloat);
}

// Scatter amounts go to their own list, which updateRepeater refreshes after streams_.
void Repeater::bindScatter(int& err) {
    bindAt(err, scatterStreams_, kScatterTime, scatter_.time);
    bindAt(err, scatterStreams_, kScatterX, scatter_.x);
    bindAt(err, scatterStreams_, kScatterY, scatter_.y);
    bindAt(err, scatterStreams_, kScatterScale, scatter_.scale, percent);
    bindAt(err, scatterStreams_, kScatterGraphicScalingOnly, scatter_.graphicScalingOnly);
    bindAt(err, scatterStreams_, kScatterRotation, scatter_.rotation, radians);
    bindAt(err, scatterStreams_, kScatterOpacity, scatter_.opacity, percent);
    bindAt(err, scatterStreams_, kScatterHue, scatter_.hue);
    bindAt(err, scatterStreams_, kScatterLightness, scatter_.lightness, percent);
    bindAt(err, scatterStreams_, kScatterSaturation, scatter_.saturation, percent);
    bindAt(err, scatterStreams_, kScatterSeed, scatter_.seed);
    bindAt(err, scatterStreams_, kSeedForScatter, scatter_.seedForScatter);
}

int Repeater::bindLayout() {
    // Records each layout index whose stream was actually added to the list. The binder treats
    // those indices as animated and reads the others once through readOnce.
    auto add = [this](int index, auto& target, auto convert) {
        const std::size_t before = layoutStreams_.size();
        const int err = addStream(layoutStreams_, index, target, std::move(convert));
        if (layoutStreams_.size() > before) animatedLayoutParams_.insert(index);
        return err;
    };
    LayoutBinderOf<decltype(add)> binder(
        add, [this](int index) { return animatedLayoutParams_.count(index) > 0; },
        [this](int index, double& value) { return readOnce(index, value); });
    // The layout binds its parameters from the same base as the repeater.
    return layout_->bind(base, binder);
}

// The scatter flags are recomputed only when some scatter stream exists; otherwise the amounts are
// the ones read in init.
int Repeater::updateRepeater(double t) {
    int err = updateStreams(streams_, t);
    if (err == 0) err = updateStreams(scatterStreams_, t);
    if (err == 0 && !scatterStreams_.empty()) scatter_.enable();
    return err;
}

// With no colour-transition stream the values read at bind time stay in use. Otherwise they are
// re-read at the time derived from the copy's colour index i among n.
int Repeater::updateColorTransition(int i, int n) {
    if (colorTransitionStreams_.empty()) {
        return 0;
    }
    return updateStreams(colorTransitionStreams_, colorTransition_.sampleTime(i, n));
}

// Keyed at time 0 unless a scatter amount is animated: then the scatter of a copy is computed
// once per command, whatever the draw time. Without any scatter every copy's value is neutral,
// and millions of copies need no memo at all.
ScatterValue Repeater::getScatterValue(double t, std::int64_t i, std::int64_t j, int seed) {
    // With no scatter amount the cache is never touched.
    if (!scatter_.anyEnabled()) {
        return ScatterValue{};
    }
    // Without scatter streams the time in the key is 0, so cache entries are reused across draw
    // times.
    scatterCache_.get(ScatterKey{scatterStreams_.empty() ? 0.0 : t, i, j, seed});
    return scatterValue_;
}

// The size of the random tables is admitted by the walk before any order is built. Building the
// orders spends from the abort budget through `work`.
int Repeater::makeOrders(const LayoutCounts& counts, const StaticParameters& sp, FrameTables::Walk& walk,
                         Orders& orders) {
    // draw has already checked that counts.main fits in an int.
    const int n = static_cast<int>(counts.main);
    const unsigned long long entries = twoAxes_
        ? randomTableEntries({{n, order_}, {counts.x, orderX_}, {counts.y, orderY_}})
        : randomTableEntries({{n, order_}, {counts.x, orderX_}});
    if (const int err = walk.admit(entries, name)) return err;
    orderTables_.countIn(sp.frameTables);
    const OrderWork work = [this, &sp](std::int64_t units) { return sp.abortBudget.spend(inData, units); };
    int err = orderFunction(n, order_, orderTables_, work, orders.main);
    if (!err) err = orderFunction(counts.x, orderX_, orderTables_, work, orders.x);
    if (!err && twoAxes_) err = orderFunction(counts.y, orderY_, orderTables_, work, orders.y);
    return err;
}

// Asks the host for an abort only once every kAbortPollInterval copies. A host without an abort
// callback is never asked.
int Repeater::pollAbort() {
    if (++copiesSincePoll_ < kAbortPollInterval) {
        return 0;
    }
    copiesSincePoll_ = 0;
    return inData->inter.abort ? inData->inter.abort(inData->effect_ref) : 0;
}

int Repeater::draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                   const StaticParameters& sp) {
    // An invisible repeater updates no stream and draws nothing.
    if (invisible(tp)) {
        return 0;
    }
    int err = updateRepeater(t);
    if (err == 0) err = updateStreams(layoutStreams_, t);
    LayoutCounts counts;
    if (err == 0) err = layout_->prepare(t, sp, counts);
    // A layout with no rows or no columns ends the draw, returning 0 unless an error occurred.
    if (err != 0 || counts.rows < 1 || counts.columns < 1) {
        return err;
    }
    // The orders (a Random one's table above all) index the copies with ints.
    if (counts.main > std::numeric_limits<int>::max()) {
        return refuseWork(name, Bound::Copies, std::numeric_limits<int>::max(), "Number X times Number Y");
    }
    // The tables count until the walk ends, though another draw of this repeater may keep them.
    FrameTables::Walk walk(sp.frameTables.get());
    Orders orders;
    if ((err = makeOrders(counts, sp, walk, orders))) return err;
    // An order of 1 walks both rows and columns backwards.
    const bool reverse = sp.order == 1;
    for (int visited = 0; visited < counts.rows; ++visited) {
        const LayoutRow row = layout_->row(reverse ? counts.rows - 1 - visited : visited);
        int oy = 0;
        if (twoAxes_) {
            // The Y order position depends only on the row, so the Y transition is sampled once
            // per row.
            oy = orders.y(row.lookupY);
            if ((err = transitionY_.sample(oy / row.divisorY))) return err;
        }
        for (int k = 0; k < counts.columns; ++k) {
            // The host is polled before each copy, so a long row can still be stopped.
            if ((err = pollAbort())) return err;
            if ((err = drawCopy(t, m, tp, dp, sp, orders, row, oy, reverse ? counts.columns - 1 - k : k))) return err;
        }
    }
    return 0;
}

// tp and dp are this copy's own: every copy starts from the incoming records.
int Repeater::drawCopy(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                       const StaticParameters& sp, const Orders& orders, const LayoutRow& row, int oy, int k) {
    // A non-zero copy status is returned as the draw's error.
    const LayoutCopy copy = layout_->copy(row, k);
    if (copy.status != 0) {
        return copy.status;
    }
    // The copy's position in the main, X and Y orders; this position drives the transitions and
    // the child time.
    const OrderPositions at{orders.main(copy.lookupMain), orders.x(copy.lookupX), oy};
    int err = transition_.sample(at.main / copy.divisorMain);
    if (err == 0) err = transitionX_.sample(at.x / copy.divisorX);
    if (err != 0) {
        return err;
    }
    // The scatter is keyed by copy identity, row identity and the incoming seed.
    ScatterValue s = getScatterValue(t, copy.identity, row.identity, dp.seed);
    // The transitions are folded into the scatter value in a fixed order: main, X, then Y.
    foldTransition(s, transition_.values);
    foldTransition(s, transitionX_.values);
    if (twoAxes_) {
        foldTransition(s, transitionY_.values);
    }
    const double childTime = layout_->childTime(t, at, s.time);
    const double rot = layout_->copyRotation(row, copy, s.rotation);

    // The matrix is built from the centre offset, then the copy's rotation, then its scale, then
    // its layout position, then the incoming m. Rotations and scales within 1e-6 of neutral are
    // skipped.
    Orvane::Matrix3<double> matrix = offsetMatrix_;
    if (std::fabs(rot) > 1e-6) {
        matrix = matrix * Orvane::rotation(rot);
        // The children's rotation follows the matrix, so their own angles stay aligned with the
        // copy.
        tp.rotation += rot;
    }
    if (std::fabs(s.scale - 1.0) > 1e-6) {
        matrix = matrix * Orvane::scaling(Orvane::Vector2<double>(s.scale, s.scale));
    }
    matrix = matrix * Orvane::translation(layout_->position(row, copy, {s.x, s.y})) * m;

    // Depth colouring owns the colour: no HLS shift and no colour transition then.
    if (!sp.zDepth) {
        // The hls record uses red, green and blue as hue, lightness and saturation: hue is
        // shifted, while lightness and saturation are scaled.
        dp.hls.red += s.hue;
        dp.hls.green *= s.lightness;
        dp.hls.blue *= s.saturation;
        if ((err = updateColorTransition(copy.colorIndex, copy.colorCount))) return err;
        dp.color = colorTransition_.mix(dp.color);
    }
    // The graphic scale and opacity multiply into the copy's records, so nested repeaters compound
    // them.
    tp.graphicScale *= s.graphicScale;
    tp.opacity *= s.opacity;
    // Each copy's seed is offset by its scatter seed, so children can vary per copy.
    dp.seed = wrappingAdd(dp.seed, s.seed);
    return drawCopyChildren(childTime, matrix, tp, dp, sp, copy.identity, row.identity);
}

int Repeater::drawCopyChildren(double t, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                               const DynamicParameters& dp, const StaticParameters& sp, std::int64_t i,
                               std::int64_t j) {
    // Simultaneously draws every child for each copy.
    if (drawMode_ == kSimultaneously) {
        return drawChildren(t, m, tp, dp, sp);
    }
    if (drawMode_ != kSequentially && drawMode_ != kRandom) {
        return 0;
    }
    const int child = chosenChild(drawMode_, drawSeed_, i, j, static_cast<int>(children.size()));
    // Sequentially and Random draw one child per copy, or none when there are no children.
    return child < 0 ? 0 : children[static_cast<std::size_t>(child)]->draw(t, m, tp, dp, sp);
}

}  // namespace Common
