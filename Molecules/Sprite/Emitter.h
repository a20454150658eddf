// The source shape of a Molecule Emitter: where each birth of one emission step starts, which
// way it faces and which scatter and colour transition it carries. This base binds the block's
// shared parameters (axes, transform, colour transition, scatter), prepares each step's life
// records and runs the per-sprite steps every shape follows; a shape binds its own inputs
// (initEmitter) and says where each sprite sits (generateEmitter).
//
// Per command: create (which runs init) once; then per emission step prepare, the generator's
// own work on the lives, generate. Births are counted in 64 bits: a long emission at a high
// rate passes 2^31.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "Atom/Cache.h"
#include "Atom/CacheKeyHash.h"
#include "Atom/LayoutMath.h"
#include "Camera/E.h"
#include "Common/RenderParameters.h"
#include "Common/SpriteSeed.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "StreamBinding.h"
#include "orvane/color.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

// One birth of an emission step.
struct SpriteLife {
    bool alive = false;       // exists at the generated time
    int slot = 0;             // the molecule slot chosen
    double localTime = 0.0;   // the molecule's time (in a bake: the birth time)
    double life = 0.0;        // seconds, after every factor
    double age = 0.0;         // fraction of the life, 0 to 1
    double lifeFactor = 1.0;  // from "Scatter Stretch"; never below 0.01
};

class Emitter : private boost::noncopyable {
public:
    struct ScatterKey {
        double time = 0.0;    // the step time while a scatter amount is animated, else 0
        long long index = 0;  // the global birth index
        int subIndex = 0;     // 0 for every emitter shape
        int seed = 0;         // the generator's "Emitter Seed"

        friend bool operator==(const ScatterKey& a, const ScatterKey& b) {
            return a.time == b.time && a.index == b.index && a.subIndex == b.subIndex && a.seed == b.seed;
        }
        friend std::size_t hash_value(const ScatterKey& k) {
            return hashFields(k.time, std::int64_t(k.index), k.subIndex, k.seed);
        }
    };
    // The stretch channel stays 1: the emitter's stretch scatter acts on the life (prepare).
    using ScatterValue = SpriteScatterValue;

    // The shape of "Emitter Type" (base + 0) at the command's time into out, initialised. A
    // type that cannot be read leaves a Point shape with nothing bound and returns the error.
    static int create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                      std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, std::unique_ptr<Emitter>& out);

    Emitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
            int paramBase);
    virtual ~Emitter();

    // True when the generator orients sprites by the emitter axes ("Emitter Axis Auto Orient")
    // rather than by the records' orientation matrices.
    virtual bool useDefaultR() const { return true; }

    // Binds the block's shared parameters (stopping at the first error), arms the scatter,
    // then the shape's own.
    int init();

    // Step start: re-reads the frame and scatter groups at time and resets lives[0 .. n-1]
    // (sized by the caller): alive false, the life factor of birth first + i.
    int prepare(double time, long long count, long long first, int seed, std::vector<SpriteLife>& lives);
    // Brings the shape's own inputs to time and fills out[i] (sized to count by the caller)
    // for every alive lives[i]; e is the generator's orientation frame. A shape without its
    // source empties out.
    int generate(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                 const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                 const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out);

    // "Emitter X/Y/Z Axis" (radians) and "Emitter Axis Auto Orient" as last read.
    const Orvane::Vector3<double>& axes() const { return axes_; }
    bool axisAutoOrient() const { return axisAutoOrient_; }

    // Per-sprite services of the shapes.
    int updateColorTransition(long long index);
    ScatterValue getScatterValue(double time, long long index, int subIndex, int seed);
    static void mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value) { mergeScatterValue(seed, value); }
    // -anchor, scale, Z, Y and X rotations, position: the emitter's own space into its parent's.
    Orvane::Matrix4<double> generateM() const;
    void enableScatterParameters() { scatter_.enable(); }

    template <typename T>
    int addStream(StreamList& group, int index, T& member, typename Stream<T>::ConvertFunc convert = {});

protected:
    // Where a shape starts a birth: its point along the frame's axes (before the scatter
    // offset), the way its local Z axis faces ("Emitter Auto Orient": the record's orientation
    // matrix turns Z onto it and the direction follows it; none keeps the identity and the
    // default direction) and a turn added to its rotation. A non-zero result is returned at
    // once, the record untouched.
    struct Placement {
        Orvane::Vector3<double> point;
        std::optional<Orvane::Vector3<double>> outward;
        double turn = 0.0;
    };
    using Place = std::function<int(long long index, Placement& placement)>;
    // Changes a birth's merged seed before its colour transition (the Layer shape's map); told
    // whether an error is pending, its own error becomes the pending one.
    using Adjust = std::function<int(long long index, bool pending, SpriteSeed& seed)>;
    // After a colour-transition error the step either finishes every record or ends at the
    // next living birth (the outline shapes).
    enum class OnColorError { kFinishStep, kStopAtNextBirth };

    // The per-birth steps every shape follows over records 0 .. count - 1 (scatter looked up at
    // scatterTime); returns the first error held.
    int placeBirths(long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                    const StaticParameters& staticParameters, const E& e, const SpriteSeed& spriteSeed,
                    const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out, double scatterTime,
                    const Place& place, const Adjust& adjust = {},
                    OnColorError onColorError = OnColorError::kFinishStep);

    // The way to the nearest edge of a rectangle at fractions (u, v) of it, in the frame's x-y
    // plane; ties go to the x edges, the middle counts as the positive side.
    Orvane::Vector3<double> nearestEdge(double u, double v, const E& e) const;

    virtual int initEmitter();
    virtual int generateEmitter(double time, long long count, long long first, int seed,
                                const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                std::vector<SpriteSeedWithM>& out) = 0;

    const int pluginId_;
    PF_InData* const inData_;
    AEGP_SuiteHandler& suites_;
    const int paramBase_;
    HostMath math_;
    StreamList ownStreams_;  // the shape's animated inputs, brought to each step's time

private:
    int computeScatter(const ScatterKey& key, ScatterValue* value) const;

    std::shared_ptr<Orvane::EffectHandle> effect_;
    Orvane::Vector3<double> axes_;  // radians
    bool axisAutoOrient_ = false;
    Orvane::Vector2<double> anchorPoint_;
    double anchorPointZ_ = 0.0;
    Orvane::Vector2<double> position_;
    double positionZ_ = 0.0;
    double scale_ = 0.0;                // fraction
    Orvane::Vector3<double> rotation_;  // radians
    int colorTransitionMode_ = 0;       // 1 Per, 2 Random
    int colorTransitionPer_ = 0;
    int colorTransitionSeed_ = 0;
    double colorTransitionInPoint_ = 0.0;
    double colorTransitionDuration_ = 0.0;
    Orvane::Color<float> colorTransitionColor_{0.0f, 0.0f, 0.0f, 0.0f};
    float colorTransitionOpacity_ = 0.0f;
    SpriteScatterSettings scatter_;
    ScatterValue scatterValue_;
    Cache<ScatterKey, ScatterValue> scatterCache_{&scatterValue_};
    StreamList frameStreams_, scatterStreams_, colorStreams_;
};

}  // namespace Common
