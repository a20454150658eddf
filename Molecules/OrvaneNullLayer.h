// Bake targets: one new composition layer per baked sprite, keyed with the sprite's
// values over time. A bake makes a target with create, makes its layer with init,
// writes one keyframe set per baked time with key, and commits the keyframes with
// dispose before the target is destroyed (destruction alone cannot report a failed
// commit). The layer stays in the composition whatever fails.
//
// Times are seconds of the source layer (the layer of the Molecules effect), taken at
// whole 1/100000 s (truncated) and converted to composition time by the host.
#pragma once

#include <boost/noncopyable.hpp>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "AEGP_SuiteHandler.h"
#include "orvane/color.h"
#include "orvane/keyframe/keyframer.h"
#include "orvane/stream/stream.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

class NullLayer : boost::noncopyable {
public:
    // One baked sample.
    struct KeyValue {
        Orvane::Vector3<double> position;     // composition pixels
        double scale = 0.0;                   // 1 = 100 %
        double rotation = 0.0;                // radians
        Orvane::Vector3<double> orientation;  // about x, y, z, radians
        double opacity = 0.0;                 // 0..1
        Orvane::Color<float> color;
        // HLS modifier: red the hue shift in degrees, green the lightness factor, blue
        // the saturation factor; alpha unused.
        Orvane::Color<float> hls;
    };

    // One keyed host stream: the stream and the keyframer that writes into it.
    template <typename T>
    class Stream;

    // What a bake spends of the command's abort budget per layer made (create, init and dispose) and per key: about
    // their host calls, at a dozen keyed streams, so that bakes of many short lives hear the abort as often as long
    // ones.
    static constexpr std::int64_t kAbortUnitsPerLayer = 64;
    static constexpr std::int64_t kAbortUnitsPerKey = 16;

    // Puts a new target into out: a shape layer for Molecules::kBakeShape, one driven by
    // expressions for kBakeShapeExpression, a point light for any other bake type. A
    // target already held is disposed first; the result is that dispose's error.
    static PF_Err create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp,
                         AEGP_LayerH source, int bakeType, std::unique_ptr<NullLayer>& out);

    virtual ~NullLayer() = default;

    // Makes and sets up the layer: name (UTF-16), in point at the earlier of start and
    // start + duration, length |duration|. Once per target: a target that already made
    // its layer answers PF_Err_BAD_CALLBACK_PARAM. The first host error.
    virtual PF_Err init(const std::u16string& name, double start, double duration) = 0;
    // One keyframe into every keyed stream at the time; the first host error, and
    // PF_Err_BAD_CALLBACK_PARAM for a stream without an open batch (no init, or disposed).
    virtual PF_Err key(double time, KeyValue value) = 0;
    // Ends the keyframe batches in order, committing them, and stops at the first end
    // that fails; then gives every stream back. The first error. Empty afterwards.
    virtual PF_Err dispose() = 0;

    // Source-layer seconds to composition time; {0, 1} beside a host error.
    PF_Err toCompTime(double seconds, A_Time& out) const;

protected:
    // Type-erased view of a stream slot, for ending and releasing them as one list.
    class Slot {
    public:
        virtual ~Slot() = default;
        virtual PF_Err end() = 0;
        virtual PF_Err release() = 0;
    };

    NullLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_CompH comp, AEGP_LayerH source);

    // In point and duration of the new layer in composition time.
    PF_Err setTiming(double start, double duration) const;
    template <typename T>
    PF_Err initTransformStream(Stream<T>& slot, int layerStream);
    // dispose over the slots in key order.
    static PF_Err disposeSlots(std::initializer_list<Slot*> slots);
    // Alpha clamped to [0, 1] (NaN as 0), colour channels unclamped.
    static AEGP_ColorVal colorValue(const Orvane::Color<float>& color);

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_CompH comp_;
    AEGP_LayerH source_;
    AEGP_LayerH layer_ = nullptr;  // the new layer, once init made it
};

template <typename T>
class NullLayer::Stream : public NullLayer::Slot {
public:
    // Binds a new stream with bind(stream) and opens a keyframe batch on it; the bind
    // error, else the start error. Whatever the slot held before is discarded.
    template <typename Bind>
    PF_Err open(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, Bind bind) {
        keyframer_.reset();
        stream_ = std::make_unique<Orvane::Stream<T>>(pluginId, in_data, suites);
        const PF_Err err = bind(*stream_);
        keyframer_ = std::make_unique<Orvane::Keyframer<T>>(pluginId, in_data, suites, *stream_);
        return err ? err : keyframer_->start();
    }

    PF_Err add(const A_Time& compTime, const T& value) {
        if (!keyframer_) return PF_Err_BAD_CALLBACK_PARAM;
        return keyframer_->add(AEGP_LTimeMode_CompTime, compTime, value);
    }

    // Nothing to commit without an open batch.
    PF_Err end() override { return keyframer_ && keyframer_->batchOpen() ? keyframer_->end() : PF_Err_NONE; }

    // A batch still open is thrown away.
    PF_Err release() override {
        keyframer_.reset();
        const PF_Err err = stream_ ? stream_->dispose() : PF_Err_NONE;
        stream_.reset();
        return err;
    }

private:
    std::unique_ptr<Orvane::Stream<T>> stream_;
    std::unique_ptr<Orvane::Keyframer<T>> keyframer_;
};

template <typename T>
PF_Err NullLayer::initTransformStream(Stream<T>& slot, int layerStream) {
    return slot.open(pluginId_, in_data_, suites_,
                     [&](Orvane::Stream<T>& stream) { return stream.init(layer_, layerStream); });
}

}  // namespace Common
