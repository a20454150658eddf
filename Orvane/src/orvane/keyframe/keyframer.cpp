/*
 * Keyframer<T> wraps one host batch for adding keyframes to a stream. start opens the batch, each
 * add inserts a keyframe and sets its value, and end commits the batch. batch_ is the shared
 * state: it is set by a successful start and cleared by a successful end or by a discarded
 * failure. The destructor ends any batch still open without committing it, so skipping end() drops
 * the keyframes. The type is instantiated for six value types.
 */
#include "orvane/keyframe/keyframer.h"

#include "orvane/stream/stream_value.h"
#include "orvane/utility/first_error.h"

namespace Orvane {

template <typename T>
Keyframer<T>::Keyframer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, Stream<T>& stream)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites), stream_(stream) {}

template <typename T>
Keyframer<T>::~Keyframer() {
    if (batch_) suites_.KeyframeSuite4()->AEGP_EndAddKeyframes(false, batch_);
}

template <typename T>
PF_Err Keyframer<T>::start() {
    if (batch_) return PF_Err_BAD_CALLBACK_PARAM;  // one batch at a time
    const PF_Err err = suites_.KeyframeSuite4()->AEGP_StartAddKeyframes(stream_.get(), &batch_);
    if (err) batch_ = nullptr;  // nothing to end
    return err;
}

template <typename T>
PF_Err Keyframer<T>::add(short timeMode, A_Time time, const T& newValue) {
    // add needs an open batch from start().
    if (!batch_) return PF_Err_BAD_CALLBACK_PARAM;
    const AEGP_KeyframeSuite4* keyframes = suites_.KeyframeSuite4();
    AEGP_KeyframeIndex index = 0;
    if (PF_Err err = keyframes->AEGP_AddKeyframes(batch_, timeMode, &time, &index)) return err;

    const AEGP_StreamSuite9* streams = suites_.StreamSuite9();
    // The value is fetched at the keyframe's time so that a filled AEGP_StreamValue2 exists. Its
    // val is then overwritten with newValue.
    AEGP_StreamValue2 value{};
    PF_Err err =
        streams->AEGP_GetNewStreamValue(pluginId_, stream_.get(), AEGP_LTimeMode_LayerTime, &time, false, &value);
    StreamValueTraits<T>::write(newValue, value.val);
    if (!err) err = keyframes->AEGP_SetAddKeyframe(batch_, index, &value);
    // A failure after the keyframe was inserted ends the batch uncommitted. batch_ is cleared only
    // when that end succeeds; otherwise the destructor tries again. After a clear, further add
    // calls return PF_Err_BAD_CALLBACK_PARAM until start is called again.
    if (err && keyframes->AEGP_EndAddKeyframes(false, batch_) == PF_Err_NONE) batch_ = nullptr;
    // Only a fetch that produced a stream handle is disposed, and firstError keeps the earlier
    // error ahead of a disposal error.
    if (value.streamH) err = firstError(err, streams->AEGP_DisposeStreamValue(&value));
    return err;
}

template <typename T>
PF_Err Keyframer<T>::add(short timeMode, A_Time time, const AEGP_StreamValue2& value) {
    // Converts the raw stream value to T, then takes the same path as the typed add.
    return add(timeMode, time, keyframeValueOf<T>(value.val));
}

template <typename T>
PF_Err Keyframer<T>::end() {
    if (!batch_) return PF_Err_BAD_CALLBACK_PARAM;
    // true commits the keyframes added in this batch.
    const PF_Err err = suites_.KeyframeSuite4()->AEGP_EndAddKeyframes(true, batch_);
    // On failure batch_ is kept, so the destructor still ends, and discards, the batch.
    if (!err) batch_ = nullptr;
    return err;
}

template class Keyframer<bool>;
template class Keyframer<int>;
template class Keyframer<double>;
template class Keyframer<AEGP_TwoDVal>;
template class Keyframer<AEGP_ThreeDVal>;
template class Keyframer<AEGP_ColorVal>;

}  // namespace Orvane
