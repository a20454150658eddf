// Host streams of effect parameters, layer properties and masks. StreamBase owns
// one stream reference and offers the untyped operations; Stream<T> reads and
// writes typed values and caches the value of a stream that does not vary over
// time (read once per object). Every operation returns a host error code; a value
// the host failed to deliver is written as zero.
#pragma once

#include <string>

#include "AEGP_SuiteHandler.h"
#include "aegp_dynamic_stream_suite.h"
#include "aegp_keyframe_suite.h"
#include "aegp_stream_suite.h"
#include "pf_effect.h"

namespace Orvane {

class StreamBase {
public:
    StreamBase(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites);
    ~StreamBase();
    StreamBase(const StreamBase&) = delete;
    StreamBase& operator=(const StreamBase&) = delete;

    // Each init disposes the held reference first; when that fails its error is
    // returned and no new stream is asked for.
    PF_Err init(AEGP_EffectRefH effect, int parameterIndex);  // index 0: the input layer
    PF_Err init(AEGP_LayerH layer, int which);                // AEGP_LayerStream
    PF_Err init(AEGP_StreamRefH child);                       // the group holding child
    PF_Err init(AEGP_MaskRefH mask);                          // the mask's stream group
    PF_Err init(AEGP_MaskRefH mask, int which);               // AEGP_MaskStream
    // Empty afterwards even when the host reports an error; empty returns 0.
    PF_Err dispose();

    AEGP_StreamRefH get() const { return stream_; }

    // Hidden in the Effect Controls of the effect that owns the parameter; the flag
    // is set on this stream. No write when it already is.
    PF_Err hide(AEGP_EffectRefH effect) const;
    PF_Err show(AEGP_EffectRefH effect) const;
    // The same with the calling effect.
    PF_Err hide() const;
    PF_Err show() const;

    PF_Err getKeyframeNum(int& count) const;
    PF_Err getKeyframeTime(int index, short timeMode, A_Time& time) const;
    PF_Err getExpressionState(unsigned char& enabled) const;
    PF_Err setExpressionState(unsigned char enabled) const;
    // Leaves text unchanged when the stream has no expression.
    PF_Err getExpression(std::string& text) const;
    PF_Err setExpression(const std::string& text) const;

protected:
    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;

private:
    PF_Err held(PF_Err err);
    PF_Err setHidden(AEGP_EffectRefH effect, bool hidden) const;
    PF_Err withCallingEffect(bool hidden) const;

    AEGP_StreamRefH stream_ = nullptr;
};

// T: bool, int, double, AEGP_TwoDVal, AEGP_ThreeDVal or AEGP_ColorVal.
template <typename T>
class Stream : public StreamBase {
public:
    // Adds keyframes to the stream of its maker, opening one batch at the first add;
    // the destructor ends the batch, committing it when any add succeeded. Must not
    // outlive the stream.
    class Keyframer {
    public:
        Keyframer(int pluginId, AEGP_SuiteHandler& suites, AEGP_StreamRefH stream);
        ~Keyframer();
        Keyframer(Keyframer&& other) noexcept;
        Keyframer(const Keyframer&) = delete;
        Keyframer& operator=(const Keyframer&) = delete;
        Keyframer& operator=(Keyframer&&) = delete;

        // A fetch or set that fails after the keyframe was added ends the batch
        // without committing (a keyframe without a value is never committed); the
        // next add opens a new batch.
        PF_Err add(short timeMode, A_Time time, const T& value);

    private:
        int pluginId_;
        AEGP_SuiteHandler& suites_;
        AEGP_StreamRefH stream_;
        bool added_ = false;
        AEGP_AddKeyframesInfoH batch_ = nullptr;
    };

    using StreamBase::StreamBase;

    // A constant stream answers with the value it had at the command's current time,
    // whatever the arguments.
    PF_Err getValue(A_Time time, short timeMode, bool preExpression, T* out);
    // Does not touch the cache: a constant stream read before keeps its old value.
    PF_Err setValue(A_Time time, short timeMode, const T& value);
    PF_Err isConstant(bool* out);
    Keyframer getKeyframer() const { return Keyframer(pluginId_, suites_, get()); }

private:
    PF_Err firstUse();

    bool initialised_ = false;
    T cached_{};
    bool constant_ = false;
};

// One value in one call, through a temporary stream.
template <typename T>
PF_Err getEffectValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                      int parameterIndex, A_Time time, short timeMode, bool preExpression, T* out);
template <typename T>
PF_Err setEffectValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                      int parameterIndex, A_Time time, short timeMode, T value);
template <typename T>
PF_Err getLayerStreamValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                           int which, A_Time time, short timeMode, bool preExpression, T* out);
template <typename T>
PF_Err setLayerStreamValue(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                           int which, A_Time time, short timeMode, T value);

}  // namespace Orvane
