/*
 * Binds the transporter block's shared inputs, the three axis angles and " Seed", and keeps them
 * current for the shape classes derived from Transporter. init binds those four into streams_ and
 * then calls initTransporter, where a shape appends its own inputs to the same list. update
 * refreshes every stream at time t, rebuilds frame_ from the new axes and then calls
 * updateTransporter. So init must run before update, and update before generate. draw gives each
 * point its hash values, salted by the caller's seed and " Seed".
 */
#include "Sprite/Transporter.h"

#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "OrvaneHashRandom.h"
#include "Sprite/TransporterParams.h"

namespace Common {

// Only stores its arguments and binds nothing until init. suites is kept as a pointer, so the
// handler must outlive the transporter.
Transporter::Transporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                         std::shared_ptr<Orvane::EffectHandle> effect, int base)
    : paramBase_(base), math_(inData), inData_(inData), pluginId_(pluginId), suites_(&suites),
      effect_(std::move(effect)) {}

Transporter::~Transporter() = default;

// Passes a null effect reference to bindStream when no effect handle was given.
template <typename T>
int Transporter::addStream(StreamList& list, int index, T& target, typename Stream<T>::ConvertFunc converter) {
    const AEGP_EffectRefH effect = effect_ ? effect_->get() : nullptr;
    return bindStream<T>(pluginId_, inData_, *suites_, effect, list, index, target, std::move(converter));
}

// The template body exists only in this file, so these four types are the only ones other files
// can bind; any other type fails at link time.
template int Transporter::addStream<bool>(StreamList&, int, bool&, Stream<bool>::ConvertFunc);
template int Transporter::addStream<int>(StreamList&, int, int&, Stream<int>::ConvertFunc);
template int Transporter::addStream<double>(StreamList&, int, double&, Stream<double>::ConvertFunc);
template int Transporter::addStream<Orvane::Vector2<double>>(StreamList&, int, Orvane::Vector2<double>&,
                                                             Stream<Orvane::Vector2<double>>::ConvertFunc);

// Each step runs only if the ones before it succeeded. On the first error the remaining inputs
// stay unbound, initTransporter is skipped, and that error is returned.
int Transporter::init() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<double>(streams_, b + kXAxis, axes_.x, Units::radians);
    if (!err) err = addStream<double>(streams_, b + kYAxis, axes_.y, Units::radians);
    if (!err) err = addStream<double>(streams_, b + kZAxis, axes_.z, Units::radians);
    if (!err) err = addStream<int>(streams_, b + kSeed, seed_);
    return err ? err : initTransporter();
}

// A failing stream update returns at once, so the frame and the shape's source keep their values
// from the previous time.
int Transporter::update(double t, const StaticParameters& statics) {
    if (const int err = updateStreams(streams_, t)) return err;
    // Rebuilt before updateTransporter, so the shape's update and later generate calls see the
    // frame of time t.
    frame_ = E{}.rotate(generateR(axes_));
    return updateTransporter(t, statics);
}

// The defaults succeed without doing anything, so a shape with no inputs or source of its own,
// such as Point, needs no override.
int Transporter::initTransporter() { return 0; }

int Transporter::updateTransporter(double, const StaticParameters&) { return 0; }

// Example: index 7, seed 3, " Seed" 10, di 0.25, ds 0 gives hashRandom(7.25, 13.0). Shapes pass
// different di or ds to get separate values for the same point.
double Transporter::draw(long long index, int seed, double di, double ds) const {
    return hashRandom(double(index) + di, double(seed) + double(seed_) + ds);
}

}  // namespace Common
