/*
 * Stream<T> reads and writes one host stream's value as T, using StreamValueTraits to convert to
 * and from the host's value union. On first use it asks whether the stream varies over time. A
 * constant stream is read once at the current time and cached, so later getValue calls make no
 * host call. The nested Keyframer opens a keyframe batch lazily on its first add and, when
 * destroyed, commits the batch only if some keyframe got its value. getValueOnce and setValueOnce
 * open a temporary stream for one call and dispose it. A macro instantiates everything for six
 * value types.
 */
#include "orvane/stream/stream.h"

#include "orvane/stream/stream_value.h"
#include "orvane/utility/first_error.h"

namespace Orvane {

namespace {

// Disposes a fetched value that holds a stream; keeps the earlier error first.
PF_Err disposeFetched(const AEGP_StreamSuite9* streams, AEGP_StreamValue2& value, PF_Err earlier) {
    // Without a handle there is nothing to free, so the earlier error is returned as it is.
    if (!value.streamH) return earlier;
    return firstError(earlier, streams->AEGP_DisposeStreamValue(&value));
}

}  // namespace

template <typename T>
PF_Err Stream<T>::firstUse() {
    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    A_Boolean varying = false;
    PF_Err err = streams->AEGP_IsStreamTimevarying(get(), &varying);
    // If the query fails, varying stays false, so the stream is treated as constant with cached_
    // at T{}.
    constant_ = !varying;
    if (constant_) {
        cached_ = T{};
        if (!err) {
            AEGP_StreamValue2 value{};
            // The cache is read at the host's current time in layer time, whatever time later
            // calls ask for.
            const A_Time now{in_data_->current_time, in_data_->time_scale};
            err = streams->AEGP_GetNewStreamValue(pluginId_, get(), AEGP_LTimeMode_LayerTime, &now, false, &value);
            if (!err) cached_ = StreamValueTraits<T>::read(value.val);
            err = disposeFetched(streams, value, err);
        }
    }
    // Only success marks the stream initialised; after a failure the next call repeats firstUse.
    initialised_ = err == PF_Err_NONE;
    return err;
}

template <typename T>
PF_Err Stream<T>::getValue(A_Time time, short timeMode, bool preExpression, T* out) {
    PF_Err first = PF_Err_NONE;
    if (!initialised_) first = firstUse();
    // A constant stream returns the cache even when firstUse failed, in which case the value is
    // T{} and the error is returned.
    if (constant_) {
        *out = cached_;
        return first;
    }
    *out = T{};
    if (first) return first;
    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    AEGP_StreamValue2 value{};
    PF_Err err = streams->AEGP_GetNewStreamValue(pluginId_, get(), timeMode, &time, preExpression, &value);
    if (!err) *out = StreamValueTraits<T>::read(value.val);
    return disposeFetched(streams, value, err);
}

template <typename T>
PF_Err Stream<T>::setValue(A_Time time, short timeMode, const T& newValue) {
    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    AEGP_StreamValue2 value{};
    // The fetched value serves only as a filled template whose val is overwritten.
    PF_Err err = streams->AEGP_GetNewStreamValue(pluginId_, get(), timeMode, &time, true, &value);
    // The write happens even when the fetch failed, but then nothing is sent to the host.
    StreamValueTraits<T>::write(newValue, value.val);
    if (!err) err = streams->AEGP_SetStreamValue(pluginId_, get(), &value);
    return disposeFetched(streams, value, err);
}

template <typename T>
PF_Err Stream<T>::isConstant(bool* out) {
    const PF_Err err = initialised_ ? PF_Err_NONE : firstUse();
    *out = constant_;
    return err;
}

template <typename T>
Stream<T>::Keyframer::Keyframer(int pluginId, AEGP_SuiteHandler& suites, AEGP_StreamRefH stream)
    : pluginId_(pluginId), suites_(suites), stream_(stream) {}

template <typename T>
Stream<T>::Keyframer::Keyframer(Keyframer&& other) noexcept
    : pluginId_(other.pluginId_), suites_(other.suites_), stream_(other.stream_), added_(other.added_),
      batch_(other.batch_) {
    // Only one of the two objects may end the batch, so the source forgets it.
    other.batch_ = nullptr;
}

template <typename T>
Stream<T>::Keyframer::~Keyframer() {
    // added_ commits the batch when at least one keyframe got its value; otherwise the batch is
    // discarded.
    if (batch_) suites_.KeyframeSuite4()->AEGP_EndAddKeyframes(added_, batch_);
}

template <typename T>
PF_Err Stream<T>::Keyframer::add(short timeMode, A_Time time, const T& newValue) {
    const AEGP_KeyframeSuite4* keyframes = suites_.KeyframeSuite4();
    if (!batch_) {
        if (PF_Err err = keyframes->AEGP_StartAddKeyframes(stream_, &batch_)) {
            batch_ = nullptr;  // nothing to end
            return err;
        }
        // A new batch starts with no keyframe valued yet.
        added_ = false;
    }
    AEGP_KeyframeIndex index = 0;
    // A failure here leaves the batch open, and earlier keyframes are kept for the destructor.
    if (PF_Err err = keyframes->AEGP_AddKeyframes(batch_, timeMode, &time, &index)) return err;

    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    AEGP_StreamValue2 value{};
    PF_Err err = streams->AEGP_GetNewStreamValue(pluginId_, stream_, timeMode, &time, false, &value);
    StreamValueTraits<T>::write(newValue, value.val);
    if (!err) err = keyframes->AEGP_SetAddKeyframe(batch_, index, &value);
    if (err) {
        // The batch now holds a keyframe without a value: throw the batch away.
        if (keyframes->AEGP_EndAddKeyframes(false, batch_) == PF_Err_NONE) batch_ = nullptr;
    } else {
        added_ = true;
    }
    return disposeFetched(streams, value, err);
}

// One call through a stream opened for it; Owner picks the effect or layer overload of init.
template <typename T, typename Owner>
PF_Err getValueOnce(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, Owner owner, int index,
                    A_Time time, short timeMode, bool preExpression, T* out) {
    Stream<T> stream(pluginId, in_data, suites);
    *out = T{};
    PF_Err err = stream.init(owner, index);
    if (!err) err = stream.getValue(time, timeMode, preExpression, out);
    // dispose runs even when init failed, and the first error comes first.
    return firstError(err, stream.dispose());
}

template <typename T, typename Owner>
PF_Err setValueOnce(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, Owner owner, int index,
                    A_Time time, short timeMode, T value) {
    Stream<T> stream(pluginId, in_data, suites);
    PF_Err err = stream.init(owner, index);
    if (!err) err = stream.setValue(time, timeMode, value);
    return firstError(err, stream.dispose());
}

template <typename T>
PF_Err getEffectValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                      int parameterIndex, A_Time time, short timeMode, bool preExpression, T* out) {
    return getValueOnce(pluginId, in_data, suites, effect, parameterIndex, time, timeMode, preExpression, out);
}

template <typename T>
PF_Err setEffectValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                      int parameterIndex, A_Time time, short timeMode, T value) {
    return setValueOnce(pluginId, in_data, suites, effect, parameterIndex, time, timeMode, value);
}

template <typename T>
PF_Err getLayerStreamValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                           int which, A_Time time, short timeMode, bool preExpression, T* out) {
    return getValueOnce(pluginId, in_data, suites, layer, which, time, timeMode, preExpression, out);
}

template <typename T>
PF_Err setLayerStreamValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                           int which, A_Time time, short timeMode, T value) {
    return setValueOnce(pluginId, in_data, suites, layer, which, time, timeMode, value);
}

// Each value type gets Stream<T> and its four one-shot functions instantiated.
#define ORVANE_STREAM_TYPE(T)                                                                                        \
    template class Stream<T>;                                                                                         \
    template PF_Err getEffectValue<T>(int, PF_InData*, AEGP_SuiteHandler&, AEGP_EffectRefH, int, A_Time, short, bool, \
                                      T*);                                                                            \
    template PF_Err setEffectValue<T>(int, PF_InData*, AEGP_SuiteHandler&, AEGP_EffectRefH, int, A_Time, short, T);   \
    template PF_Err getLayerStreamValue<T>(int, PF_InData*, AEGP_SuiteHandler&, AEGP_LayerH, int, A_Time, short,      \
                                           bool, T*);                                                                 \
    template PF_Err setLayerStreamValue<T>(int, PF_InData*, AEGP_SuiteHandler&, AEGP_LayerH, int, A_Time, short, T);

ORVANE_STREAM_TYPE(bool)
ORVANE_STREAM_TYPE(int)
ORVANE_STREAM_TYPE(double)
ORVANE_STREAM_TYPE(AEGP_TwoDVal)
ORVANE_STREAM_TYPE(AEGP_ThreeDVal)
ORVANE_STREAM_TYPE(AEGP_ColorVal)
#undef ORVANE_STREAM_TYPE

}  // namespace Orvane
