// Cached, time-sampled streams of element parameters. An element object binds each
// parameter it needs to one of its members; the stream reads the parameter at the
// command's time when bound and refreshes the member for every time the object
// evaluates. Values are cached per requested time, so motion-blur samples and sprites
// sharing a local time ask the host once. The cache is bounded (BoundedArchive.h): with
// "Infinite Time Resolution" or a repeater's delays every sprite may ask at its own time, and
// a repeater's copies walk those times round again; past the bound the cache lets go of its
// older half. A time's value never depends on what the cache holds: the command's own time is
// always asked exactly, every other time on the host's grid.
// A parameter that cannot vary over time is read once; its owner then drops the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include <boost/core/noncopyable.hpp>
#include <boost/rational.hpp>

#include "AEGP_SuiteHandler.h"
#include "BoundedArchive.h"
#include "host_api.h"
#include "orvane/color.h"
#include "orvane/vector.h"

namespace Common {

class StreamBase : private boost::noncopyable {
public:
    StreamBase(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites);
    // Disposes the held stream; errors are ignored.
    virtual ~StreamBase();

    // Binds to parameter `index` of the effect (releasing a stream held before) and reads
    // its value at the command's time.
    A_Err init(AEGP_EffectRefH effect, int index);
    A_Err dispose();
    // Hide or show the held stream in the Effect Controls (not undoable). The effect
    // names the parameter's owner; the flag is set on the held stream.
    A_Err hide(AEGP_EffectRefH effect) const;
    A_Err show(AEGP_EffectRefH effect) const;

    virtual bool isConstant() const { return true; }
    virtual A_Err update(double) { return A_Err_NONE; }
    virtual A_Err initStream() { return A_Err_NONE; }

protected:
    // The value after expressions, in layer time. On an error the value is zero.
    A_Err readHost(const A_Time& time, AEGP_StreamVal2& value) const;
    // Sets constant_; a failed query counts as constant.
    A_Err queryConstant();
    A_Time commandTime() const;
    // The command's time in seconds; empty without a time scale.
    std::optional<double> commandSeconds() const;

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_StreamRefH stream_ = nullptr;
    bool constant_ = false;
    // The time whose value the target shows; empty when it shows no single read value
    // (before binding, after a failed read, after a finite-mode blend).
    std::optional<double> lastTime_;

private:
    A_Err setHidden(bool hidden) const;
};

// Blends two samples with weight w of b (finite time resolution). Per type:
// bool takes a; int truncates the double blend toward zero; float blends the samples in
// double and rounds once; colours round each weighted term to float before adding;
// rationals truncate the two weights to 1/50000 separately and blend exactly.
template <typename T>
T blend_value(double w, const T& a, const T& b);
template <>
bool blend_value<bool>(double w, const bool& a, const bool& b);
template <>
int blend_value<int>(double w, const int& a, const int& b);
template <>
float blend_value<float>(double w, const float& a, const float& b);
template <>
boost::rational<int> blend_value<boost::rational<int>>(double w, const boost::rational<int>& a,
                                                       const boost::rational<int>& b);
template <>
Orvane::Color<float> blend_value<Orvane::Color<float>>(double w, const Orvane::Color<float>& a,
                                                       const Orvane::Color<float>& b);

// T is bool, int, float, double, boost::rational<int>, Orvane::Vector2<double>,
// Orvane::Vector3<double> or Orvane::Color<float>.
template <typename T>
class Stream final : public StreamBase {
public:
    // Unit changes of the owner (percent to fraction, degrees to radians, popup value to
    // index ...); empty: values pass unchanged.
    using ConvertFunc = std::function<T(T)>;

    Stream(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, T& target, ConvertFunc converter);

    bool isConstant() const override { return constant_; }
    // Refreshes the target for time t (seconds); a constant stream changes nothing.
    A_Err update(double t) override;
    A_Err updateInfinite(double t);
    // Blends the samples of the grid times around t. A grid that cannot be used (a
    // resolution that is not a positive finite number) samples like infinite mode.
    A_Err updateFinite(double t);
    // Reads the value at the command's exact time into the target and starts a new cache.
    A_Err initStream() override;
    // The converted value at time t through the cache. A failed read gives the converted
    // zero and is not cached, so the next request asks the host again.
    A_Err getValue(double t, T& out);
    // The times whose values the cache holds.
    std::size_t cachedTimes() const { return cache_.entries(); }
    // The cache's index lookups and the slots they read.
    const typename BoundedArchive<std::uint64_t, T>::Probes& cacheProbes() const { return cache_.probes(); }

private:
    T convert(const AEGP_StreamVal2& value) const;
    // Asks the host: at the command's exact time for that time, on the host's grid for any other.
    A_Err read(double t, T& out) const;
    // Files the value the target shows under its time when it was read from the host, so leaving
    // that time never costs a second read; one found in the cache is there still.
    void fileShownValue();

    T* target_;
    ConvertFunc converter_;
    // Keyed by the bits of the exact time, -0.0 and every NaN folded into one key each.
    BoundedArchive<std::uint64_t, T> cache_;
    // The target shows a value read from the host at lastTime_, not filed yet: the cache does not hold that time.
    bool shownUnfiled_ = false;
};

extern template class Stream<bool>;
extern template class Stream<int>;
extern template class Stream<float>;
extern template class Stream<double>;
extern template class Stream<boost::rational<int>>;
extern template class Stream<Orvane::Vector2<double>>;
extern template class Stream<Orvane::Vector3<double>>;
extern template class Stream<Orvane::Color<float>>;

}  // namespace Common
