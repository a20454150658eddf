#include "Sprite/SpriteLayoutRepeater.h"

#include <climits>
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

SpriteLayoutRepeater::Walk::Walk(SpriteLayoutRepeater& repeater, double time, const StaticParameters& sp,
                                 const E& frame, const SpriteSeed& seed, bool handsBackSeeds, Output output)
    : repeater_(repeater),
      time_(time),
      sp_(sp),
      frame_(frame),
      seed_(seed),
      handsBackSeeds_(handsBackSeeds),
      output_(std::move(output)) {}

int SpriteLayoutRepeater::Walk::place(const Instance& instance) {
    SpriteLayoutRepeater& r = repeater_;
    if (const int err = sp_.abortBudget.spend(r.inData)) return err;
    ScatterValue v = r.getScatterValue(time_, instance.i, instance.j, instance.k);
    foldTransition(v, r.transition_);
    foldTransition(v, r.transitionX_);
    if (r.axisCount() >= 2) foldTransition(v, r.transitionY_);
    if (r.axisCount() >= 3) foldTransition(v, r.transitionZ_);
    SpriteSeed seed = seed_;
    mergeScaltterValue(seed, v);
    seed.rotation += instance.turn;
    int pending = r.adjustSeed(instance, seed);
    // With "Z Depth" the atoms take their colour from the depth: the transition is not sampled.
    if (!sp_.zDepth) {
        if (!pending) pending = r.updateColorTransition(instance.index, instance.count);
        seed.color = r.colorTransition_.mix(seed.color);
    }
    const Orvane::Vector3<double>& p = instance.point;
    const Orvane::Vector3<double> offset =
        frame_.x * (p.x + v.x) + frame_.y * (p.y + v.y) + frame_.z * (p.z + v.z);
    return output_(seed, offset, v, instance, time_ - instance.timeShift, pending);
}

Orvane::Matrix4<double> SpriteLayoutRepeater::orientation(const E&) const {
    return axisAutoOrient_ ? generateR(axes_) : Orvane::Matrix4<double>();
}

Orvane::Matrix4<double> SpriteLayoutRepeater::orientationAlong(const Orvane::Vector3<double>& d) {
    return turnZOnto(d);
}

double SpriteLayoutRepeater::cosine(double a) const {
    return inData && inData->utils && inData->utils->ansi.cos ? inData->utils->ansi.cos(a) : std::cos(a);
}

double SpriteLayoutRepeater::sine(double a) const {
    return inData && inData->utils && inData->utils->ansi.sin ? inData->utils->ansi.sin(a) : std::sin(a);
}

double SpriteLayoutRepeater::arcTangent(double y, double x) const {
    return inData && inData->utils && inData->utils->ansi.atan2 ? inData->utils->ansi.atan2(y, x) : std::atan2(y, x);
}

int SpriteLayoutRepeater::walkOneAxis(Walk& walk, int n, const std::function<void(Instance&)>& place) {
    return walkOneAxisChecked(walk, n, [&](Instance& instance) {
        place(instance);
        return 0;
    });
}

int SpriteLayoutRepeater::walkOneAxisChecked(Walk& walk, int n, const std::function<int(Instance&)>& place) {
    if (n < 1) return 0;
    std::function<int(int)> mainOrder, xOrder;
    int ordersErr = walk.admit(n, oneAxisTableEntries(n));
    if (!ordersErr) ordersErr = getOrderFunc(n, order_, walk.staticParameters(), mainOrder);
    if (!ordersErr) ordersErr = getOrderFunc(n, orderX_, walk.staticParameters(), xOrder);
    if (ordersErr) return ordersErr;
    for (int i = 0; i < n; ++i) {
        const int o = mainOrder(i);
        const int oX = xOrder(i);
        int err = updateTransition(double(o) / n);
        if (!err) err = updateTransitionX(double(oX) / n);
        if (err) return err;
        Instance instance{i, n, i, 0, 0, {}, o * delay_ + oX * delayX_};
        if (const int placeErr = place(instance)) return placeErr;
        if (const int placeErr = walk.place(instance)) return placeErr;
    }
    return 0;
}

unsigned long long SpriteLayoutRepeater::oneAxisTableEntries(int n) const {
    return randomTableEntries({{n, order_}, {n, orderX_}});
}

unsigned long long SpriteLayoutRepeater::orderTableEntries() const { return oneAxisTableEntries(int(instanceCount())); }

int SpriteLayoutRepeater::bindOutlineTail(OutlineSettings& settings) {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = addStream<double>(ownStreams_, b + kDepth, settings.depth, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, settings.alignmentZ, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kOffsetX, settings.offset, Units::percent);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, settings.autoRotate, {});
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, settings.autoOrient, {});
    return err;
}

int SpriteLayoutRepeater::walkOutline(Walk& walk, const OutlineSettings& settings,
                                      const std::function<OutlinePosition(double)>& at) {
    const int n = settings.count;
    if (n < 1) return 0;
    const bool orients = walk.handsBackSeeds() && settings.autoOrient;
    return walkOneAxis(walk, n, [&](Instance& instance) {
        const int i = instance.index;
        // Divided by n: a whole outline closes without a double at its end.
        const OutlinePosition p = at(i * settings.share / n);
        instance.point = {p.x, p.y, spread(i, n, settings.depth, settings.alignmentZ)};
        if (settings.autoRotate) instance.turn = p.angle + axes_.z;
        if (orients) instance.facing = Orvane::Vector3<double>(-sine(p.angle), cosine(p.angle), 0.0);
    });
}

// The child runs per instance at its shifted time with M x T(W) x parent; an instance whose colour
// transition failed is not run. admit is asked before the orders' tables are built.
template <typename RunChild>
int SpriteLayoutRepeater::walkWithChild(double time, const Orvane::Matrix4<double>& parent,
                                        const StaticParameters& sp, const E& frame, const SpriteSeed& seed,
                                        Walk::Admit admit, RunChild runChild) {
    if (const int err = updateStreams(ownStreams_, time)) return err;
    const Orvane::Matrix4<double> m = generateM();
    Walk walk(*this, time, sp, frame, seed, false,
              [&](const SpriteSeed& s, const Orvane::Vector3<double>& offset, const ScatterValue&, const Instance&,
                  double childTime, int pending) {
                  if (pending || !child_) return pending;
                  return runChild(childTime, m * Orvane::translation(offset) * parent, s);
              });
    walk.setAdmit(std::move(admit));
    return walkInstances(walk);
}

int SpriteLayoutRepeater::generateRepeater(double time, const Orvane::Matrix4<double>& parent,
                                           const StaticParameters& sp, E frame, SpriteSeed seed,
                                           GeneratedSprites& out) {
    // The orders' tables are held beside the sprites made before them, each entry counting as a sprite listed: what
    // a count ahead has counted, and what a frame that could not be counted ahead learns here.
    const Walk::Admit admit = [&](std::int64_t, unsigned long long tableEntries) {
        return checkFrameSprites(out.size(), tableEntries);
    };
    return walkWithChild(time, parent, sp, frame, seed, admit,
                         [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
                             const int err = child_->generate(t, m, sp, s, out);
                             return err ? err : checkFrameSprites(out.size());
                         });
}

int SpriteLayoutRepeater::countRepeaterInstances(double time, long long* count) {
    if (const int err = updateStreams(ownStreams_, time)) return err;
    const std::int64_t n = instanceCount();
    *count = n <= INT_MAX ? n : 0;
    return 0;
}

// Every instance runs the child with a seed folded with at least the least stretch and a matrix, which a count
// reads no more of, at the walk's time less its delays: without delays, or where the child counts alike at every
// time, one count of the child serves every instance. Else each instance is counted at its own time. Either way the
// orders' tables count first, as a list of their entries beside the sprites before them.
int SpriteLayoutRepeater::countRepeater(double time, const Orvane::Matrix4<double>& parent,
                                        const StaticParameters& sp, E frame, SpriteSeed seed,
                                        FrameSpriteCount& count) {
    if (const int err = updateStreams(ownStreams_, time)) return err;
    const std::int64_t n = instanceCount();
    const bool undelayed = delay_ == 0.0 && delayX_ == 0.0 && delayY_ == 0.0 && delayZ_ == 0.0;
    if (n <= INT_MAX && (undelayed || child_->countsAlikeOverTime())) {
        if (n == 0) return 0;
        if (const int err = count.list(orderTableEntries())) return err;
        seed.timeStretch *= leastStretch();
        FrameSpriteCount one;
        if (const int err = child_->countSprites(time, parent, sp, seed, one)) return err;
        return count.repeat(one, (unsigned long long)n);
    }
    const Walk::Admit admit = [&](std::int64_t, unsigned long long tableEntries) { return count.list(tableEntries); };
    return walkWithChild(time, parent, sp, frame, seed, admit,
                         [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
                             return child_->countSprites(t, m, sp, s, count);
                         });
}

int SpriteLayoutRepeater::bakeRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                                       E frame, SpriteSeed seed, const BakeStaticParameters& bp) {
    // A bake holds no sprites, but the tables as a frame would.
    const Walk::Admit admit = [](std::int64_t, unsigned long long tableEntries) {
        return checkFrameSprites(0, tableEntries);
    };
    return walkWithChild(time, parent, sp, frame, seed, admit,
                         [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
                             return child_->bake(t, m, sp, s, bp);
                         });
}

// Seeds take no time shift; their offsets go through the repeater transform too. A listed seed outweighs the
// sprite it becomes, so the list counts toward the frame's sprite bound: it is refused before it grows (before the
// walk where the layout knows its count, else once the walk knows it, before the orders' tables are built: every
// instance walked lists a seed, and a walk that stops short fails). The tables are not counted apart: they hold at
// most two entries a seed (4 bytes each, the main order's one and an axis order's at most one more), which the
// list's count of about 400 bytes a seed covers. The list grows in blocks that never move, so no step copies
// gigabytes between two abort polls.
int SpriteLayoutRepeater::generateRepeater(double time, const Orvane::Matrix4<double>& parent,
                                           const StaticParameters& sp, E frame, SpriteSeed seed,
                                           unsigned long long heldSprites, SpriteSeedList& out) {
    if (const int err = updateStreams(ownStreams_, time)) return err;
    // Past INT_MAX the walk refuses with the instances' own bound.
    const std::int64_t known = knowsInstances() ? instanceCount() : 0;
    if (known <= INT_MAX) {
        if (const int err = checkFrameSprites(heldSprites + out.size(), (unsigned long long)known)) return err;
    }
    const Orvane::Matrix4<double> mp = generateM() * parent;
    const Orvane::Matrix4<double> r = orientation(frame);
    Walk walk(*this, time, sp, frame, seed, true,
              [&](const SpriteSeed& s, const Orvane::Vector3<double>& offset, const ScatterValue& v,
                  const Instance& instance, double, int pending) {
                  if (const int err = checkFrameSprites(heldSprites + out.size(), 1)) return err;
                  out.push_back({s, Orvane::translation(offset) * mp,
                                 instance.facing ? orientationAlong(*instance.facing) : r,
                                 {v.orientationX, v.orientationY, v.orientationZ}, {}});
                  return pending;
              });
    walk.setAdmit([&](std::int64_t count, unsigned long long) {
        return count <= INT_MAX ? checkFrameSprites(heldSprites + out.size(), (unsigned long long)count) : 0;
    });
    return walkInstances(walk);
}

}  // namespace Common
