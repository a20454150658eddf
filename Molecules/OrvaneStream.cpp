/*
 * Reads element parameters from the host over time. StreamBase owns one host stream handle and
 * wraps its host calls: binding by index, disposal, the hidden flag, reading the post-expression
 * value at layer time, and asking whether it varies. Stream<T> turns the host's value union into T
 * through fromHost and the optional converter, and writes it into the owner's target. init binds
 * and then initStream reads the command's time; after that, update refreshes the target per time,
 * either by exact reads (infinite mode) or by blending two grid samples with blend_value. Reads
 * are cached by timeKey, and the value the target shows is filed only when the target moves on.
 */
#include "OrvaneStream.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "OrvaneTime.h"

namespace Common {

namespace {

// Returned for a stream used before it is bound: nothing to ask the host about.
constexpr A_Err kNoStream = A_Err_PARAMETER;

// Cache key of a time: its bits, with -0.0 folded into 0.0 and every NaN into one NaN.
std::uint64_t timeKey(double t) {
    // Comparing -0.0 with 0.0 is true, so the assignment gives both zeros the same bits; NaN
    // payloads are likewise folded so all NaNs share one key.
    if (t == 0.0) t = 0.0;
    if (std::isnan(t)) t = std::numeric_limits<double>::quiet_NaN();
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return bits;
}

// Unlike ==, one NaN time matches another here, and -0.0 matches 0.0.
bool sameTime(double a, double b) { return timeKey(a) == timeKey(b); }

// Toward zero, saturated at the int range; NaN gives 0.
int truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    // Example: 1e10 saturates to INT_MAX, while -2.7 truncates to -2.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Only declared: each supported T has a specialization below, so any other type fails to link.
template <typename T>
T fromHost(const AEGP_StreamVal2& v);

template <>
bool fromHost<bool>(const AEGP_StreamVal2& v) {
    return v.one_d != 0.0;
}
template <>
int fromHost<int>(const AEGP_StreamVal2& v) {
    return truncateToInt(v.one_d);
}
template <>
float fromHost<float>(const AEGP_StreamVal2& v) {
    return static_cast<float>(v.one_d);
}
template <>
double fromHost<double>(const AEGP_StreamVal2& v) {
    return v.one_d;
}
template <>
boost::rational<int> fromHost<boost::rational<int>>(const AEGP_StreamVal2& v) {
    return Time::toRational(v.one_d);
}
template <>
Orvane::Vector2<double> fromHost<Orvane::Vector2<double>>(const AEGP_StreamVal2& v) {
    return {v.two_d.x, v.two_d.y};
}
template <>
Orvane::Vector3<double> fromHost<Orvane::Vector3<double>>(const AEGP_StreamVal2& v) {
    return {v.three_d.x, v.three_d.y, v.three_d.z};
}
template <>
Orvane::Color<float> fromHost<Orvane::Color<float>>(const AEGP_StreamVal2& v) {
    // Alpha comes first, the same order Color's channels are built in by the colour blend.
    return {static_cast<float>(v.color.alphaF), static_cast<float>(v.color.redF),
            static_cast<float>(v.color.greenF), static_cast<float>(v.color.blueF)};
}

using Wide = __int128;
using UnsignedWide = unsigned __int128;

// Negated in unsigned arithmetic, so the most negative value does not overflow.
UnsignedWide magnitude(Wide v) { return v < 0 ? UnsignedWide(0) - UnsignedWide(v) : UnsignedWide(v); }

// Euclid's algorithm; a zero b returns a, so the gcd of 0 and d is d.
UnsignedWide gcd(UnsignedWide a, UnsignedWide b) {
    while (b != 0) a = std::exchange(b, a % b);
    return a;
}

// Symmetric, so that the rational's sign handling never negates INT_MIN.
bool fitsInt(Wide v) { return v >= -std::numeric_limits<int>::max() && v <= std::numeric_limits<int>::max(); }

}  // namespace

// ---- blending of finite-mode samples ----------------------------------------------

template <typename T>
T blend_value(double w, const T& a, const T& b) {
    // Weight 0 gives a and 1 gives b; for doubles, w = 0.25 with a = 10 and b = 20 gives 12.5.
    return b * w + a * (1.0 - w);
}

template <>
bool blend_value<bool>(double, const bool& a, const bool&) {
    // The weight is ignored, so a flag holds the earlier grid sample until the next grid time.
    return a;
}

template <>
int blend_value<int>(double w, const int& a, const int& b) {
    // Example: a = 1, b = 2, w = 0.5 gives 1.5, truncated to 1.
    return truncateToInt(b * w + a * (1.0 - w));
}

template <>
float blend_value<float>(double w, const float& a, const float& b) {
    return static_cast<float>(static_cast<double>(b) * w + static_cast<double>(a) * (1.0 - w));
}

template <>
Orvane::Color<float> blend_value<Orvane::Color<float>>(double w, const Orvane::Color<float>& a,
                                                       const Orvane::Color<float>& b) {
    const auto channel = [w](float ca, float cb) {
        return static_cast<float>(cb * w) + static_cast<float>(ca * (1.0 - w));
    };
    return {channel(a.alpha, b.alpha), channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

// a x r(1 - w) + b x r(w), with r(x) = int(x x 50000) / 50000. Worked out over one
// 128-bit fraction: the products overflow int (and the sum int64) for ordinary
// values. A result whose reduced terms do not fit int is quantised like a host value.
template <>
boost::rational<int> blend_value<boost::rational<int>>(double w, const boost::rational<int>& a,
                                                       const boost::rational<int>& b) {
    const Wide weightA = Time::quantise(1.0 - w);
    const Wide weightB = Time::quantise(w);
    // Cross-multiplied over one denominator: for a = 1/2 and b = 1/3 this is (3·weightA +
    // 2·weightB) over 6·kTimeQuantum before reduction.
    Wide num = Wide(a.numerator()) * weightA * b.denominator() + Wide(b.numerator()) * weightB * a.denominator();
    Wide den = Wide(a.denominator()) * b.denominator() * Time::kTimeQuantum;
    // Reducing first lets many exact results fit int; a zero numerator makes the gcd equal the
    // denominator's magnitude.
    const UnsignedWide common = gcd(magnitude(num), magnitude(den));
    if (common > 1) {
        num /= static_cast<Wide>(common);
        den /= static_cast<Wide>(common);
    }
    if (fitsInt(num) && fitsInt(den)) return boost::rational<int>(static_cast<int>(num), static_cast<int>(den));
    // Only when the reduced terms are too wide does it go through double, losing exactness.
    return Time::toRational(static_cast<double>(num) / static_cast<double>(den));
}

// ---- StreamBase --------------------------------------------------------------------

StreamBase::StreamBase(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites) {}

// dispose clears the handle before asking the host, so the handle is never disposed twice.
StreamBase::~StreamBase() {
    try {
        dispose();
    } catch (...) {
        // A destructor must not throw; the host reclaims the stream with the command.
    }
}

// Rebinding releases the old stream first; if that fails, init stops with nothing bound.
A_Err StreamBase::init(AEGP_EffectRefH effect, int index) {
    if (stream_) {
        const A_Err err = dispose();
        if (err) return err;
    }
    const A_Err err = suites_.StreamSuite9()->AEGP_GetNewEffectStreamByIndex(pluginId_, effect, index, &stream_);
    if (err) {
        // Cleared so that neither the destructor nor a later init disposes a handle the host did
        // not give.
        stream_ = nullptr;
        return err;
    }
    // Virtual: Stream<T> reads the first value here, while StreamBase itself does nothing.
    return initStream();
}

A_Err StreamBase::dispose() {
    if (!stream_) return A_Err_NONE;
    // Cleared before the host call, so a failed dispose still leaves the object unbound.
    const AEGP_StreamRefH held = std::exchange(stream_, nullptr);
    return suites_.StreamSuite9()->AEGP_DisposeStream(held);
}

A_Err StreamBase::hide(AEGP_EffectRefH) const { return setHidden(true); }

A_Err StreamBase::show(AEGP_EffectRefH) const { return setHidden(false); }

A_Err StreamBase::setHidden(bool hidden) const {
    if (!stream_) return kNoStream;
    const AEGP_DynamicStreamSuite5* dynamic = suites_.DynamicStreamSuite5();
    AEGP_DynStreamFlags flags = 0;
    const A_Err err = dynamic->AEGP_GetDynamicStreamFlags(stream_, &flags);
    const bool isHidden = (flags & AEGP_DynStreamFlag_HIDDEN) != 0;
    // The flag is set only when it differs, and a failed read of the flags returns its error
    // without setting anything.
    if (err || isHidden == hidden) return err;
    return dynamic->AEGP_SetDynamicStreamFlag(stream_, AEGP_DynStreamFlag_HIDDEN, false, hidden);
}

A_Err StreamBase::readHost(const A_Time& time, AEGP_StreamVal2& value) const {
    // Zeroed first so every failing path, unbound included, hands back the zero value.
    value = AEGP_StreamVal2{};
    if (!stream_) return kNoStream;
    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    AEGP_StreamValue2 fetched{};
    A_Err err = streams->AEGP_GetNewStreamValue(pluginId_, stream_, AEGP_LTimeMode_LayerTime, &time, false, &fetched);
    if (err) return err;
    // Copied out before disposal, since the host value is released with fetched; the copy is kept
    // only when disposal succeeds.
    const AEGP_StreamVal2 delivered = fetched.val;
    err = streams->AEGP_DisposeStreamValue(&fetched);
    if (!err) value = delivered;
    return err;
}

A_Err StreamBase::queryConstant() {
    // Set before the null check, so an unbound stream also counts as constant and update never
    // reads it.
    constant_ = true;
    if (!stream_) return kNoStream;
    A_Boolean varying = false;
    const A_Err err = suites_.StreamSuite9()->AEGP_IsStreamTimevarying(stream_, &varying);
    constant_ = err || !varying;
    return err;
}

A_Time StreamBase::commandTime() const { return A_Time{in_data_->current_time, in_data_->time_scale}; }

std::optional<double> StreamBase::commandSeconds() const {
    // Without a time scale there are no seconds, which also avoids a division by zero.
    if (in_data_->time_scale == 0) return std::nullopt;
    return static_cast<double>(in_data_->current_time) / in_data_->time_scale;
}

// ---- Stream<T> ---------------------------------------------------------------------

template <typename T>
Stream<T>::Stream(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, T& target, ConvertFunc converter)
    : StreamBase(pluginId, in_data, suites), target_(&target), converter_(std::move(converter)) {}

template <typename T>
T Stream<T>::convert(const AEGP_StreamVal2& value) const {
    // Example: a degrees-to-radians converter turns a host 180 into pi.
    const T v = fromHost<T>(value);
    return converter_ ? converter_(v) : v;
}

// The command's own time is asked exactly, as binding asks it, whenever it is read again: a
// time's value must not depend on what the cache still holds.
template <typename T>
A_Err Stream<T>::read(double t, T& out) const {
    const std::optional<double> command = commandSeconds();
    AEGP_StreamVal2 value;
    // Asking with the exact A_Time instead of a round trip through toHostTime makes the command's
    // time read what initStream read.
    const A_Err err = readHost(command && sameTime(*command, t) ? commandTime() : Time::toHostTime(t), value);
    // Converted even on error, so the out value is the converted zero.
    out = convert(value);
    return err;
}

template <typename T>
A_Err Stream<T>::initStream() {
    // A fresh cache for every binding, since the old entries belong to the earlier stream.
    cache_.clear();
    lastTime_.reset();
    A_Err err = queryConstant();
    AEGP_StreamVal2 value{};
    // A failed constant query skips the read, leaving the target at the converted zero.
    if (!err) err = readHost(commandTime(), value);
    *target_ = convert(value);
    if (!err) lastTime_ = commandSeconds();
    // A value read at the command's time counts as shown but unfiled, so the first move away
    // caches it rather than rereading it.
    shownUnfiled_ = lastTime_.has_value();
    return err;
}

// The shown value is filed first, so the time found missing is one the cache does not hold once read.
template <typename T>
A_Err Stream<T>::getValue(double t, T& out) {
    fileShownValue();
    const std::uint64_t key = timeKey(t);
    if (const T* cached = cache_.find(key)) {
        out = *cached;
        return A_Err_NONE;
    }
    const A_Err err = read(t, out);
    if (!err) cache_.fileNew(key, out);
    return err;
}

template <typename T>
A_Err Stream<T>::update(double t) {
    // A constant stream keeps the value initStream wrote.
    if (constant_) return A_Err_NONE;
    return Time::INFINITE_TIME_RESOLUTION ? updateInfinite(t) : updateFinite(t);
}

template <typename T>
void Stream<T>::fileShownValue() {
    // shownUnfiled_ is only true while lastTime_ holds a time, so the dereference is covered.
    if (shownUnfiled_) cache_.fileNew(timeKey(*lastTime_), *target_);
    shownUnfiled_ = false;
}

template <typename T>
A_Err Stream<T>::updateInfinite(double t) {
    // The same time again costs nothing: the target already shows it.
    if (lastTime_ && sameTime(*lastTime_, t)) return A_Err_NONE;
    fileShownValue();
    // A cached hit is already filed, so shownUnfiled_ stays false.
    if (const T* cached = cache_.find(timeKey(t))) {
        *target_ = *cached;
        lastTime_ = t;
        return A_Err_NONE;
    }
    const A_Err err = read(t, *target_);
    if (err) {
        // The target now holds the converted zero, which must be neither filed nor treated as the
        // value at t.
        lastTime_.reset();
    } else {
        lastTime_ = t;
        shownUnfiled_ = true;
    }
    return err;
}

template <typename T>
A_Err Stream<T>::updateFinite(double t) {
    if (!Time::gridUsable()) return updateInfinite(t);
    const double resolution = Time::TIME_RESOLUTION;
    // Example: a resolution of 0.25 and t = 0.625 give q = 2.5, f = 2 and w = 0.5, so the samples
    // at 0.5 and 0.75 are blended half and half.
    const double q = t / resolution;
    const double f = in_data_->utils->ansi.floor(q);
    const double w = q - f;
    fileShownValue();
    // The target will show a blend, not one read value, so no later call may file it or skip by
    // time.
    lastTime_.reset();
    T a{};
    // If the first read fails, both samples are what a failed read gives; a is overwritten by that
    // read either way.
    T b = convert(AEGP_StreamVal2{});
    A_Err err = getValue(f * resolution, a);
    if (!err) err = getValue((f + 1.0) * resolution, b);
    *target_ = blend_value(w, a, b);
    return err;
}

// The only types Stream exists for; the header declares these same instantiations extern.
template class Stream<bool>;
template class Stream<int>;
template class Stream<float>;
template class Stream<double>;
template class Stream<boost::rational<int>>;
template class Stream<Orvane::Vector2<double>>;
template class Stream<Orvane::Vector3<double>>;
template class Stream<Orvane::Color<float>>;

// The generic blend is instantiated for the three types that have no specialization.
template Orvane::Vector2<double> blend_value(double, const Orvane::Vector2<double>&, const Orvane::Vector2<double>&);
template Orvane::Vector3<double> blend_value(double, const Orvane::Vector3<double>&, const Orvane::Vector3<double>&);
template double blend_value(double, const double&, const double&);

}  // namespace Common
