// The generator behind the Molecule Transporter: sprites are born at "Number[/sec]" from time
// 0, frame by frame, and each travels over its life from a point of the emitter shape to a
// point of the collector shape, drawing a molecule of one of the slots, moved and tinted by the
// Motion group along the trip, scattered per birth and spinning with its age. Every call
// simulates the emission again from time 0, so a result depends only on the parameters.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Sprite/MoleculeSlots.h"
#include "Sprite/MotionGroup.h"
#include "Sprite/SpriteGenerator.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "Sprite/Transporter.h"

namespace SpriteTransporter {

class SpriteGenerator : public Common::SpriteGenerator {
public:
    using Molecule = Common::MoleculeSlot;
    using ScatterKey = Common::SpriteScatterKey;
    using ScatterValue = Common::SpriteScatterValue;

    static constexpr const char* kName = "Molecule Transporter";  // in the reasons of its refusals
    // Births one frame may hold, and sprites one call may make; more ask for PF_Err_OUT_OF_MEMORY.
    static constexpr int kMaxBirthsPerFrame = 1 << 17;
    static constexpr int kMaxSprites = 1 << 17;
    // Frames one call may simulate (3000 s at over 5000 frames a second); more ask for
    // PF_Err_OUT_OF_MEMORY.
    static constexpr long long kMaxFrames = 1LL << 24;

    using Common::SpriteGenerator::SpriteGenerator;
    ~SpriteGenerator() override;

    // The parameters (animated ones into their lists), then the emitter and collector shapes;
    // after a binding error no shape is made and nothing is generated or baked.
    int init() override;
    int generate(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // One layer per sprite born in [t, t + frame), keyed frame by frame over its life.
    int bake(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
             Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) override;

    // The slot of birth u.
    const Molecule* getMolecule(long long u) const { return slots_.choose(u, transporterSeed_); }
    // Orientation speeds of birth u, radians per second.
    Orvane::Vector3<double> calculateOrientationSpeeds(long long u) const;
    // The scatter of birth u born in the frame starting at frameTime, from the scatter amounts
    // at that time (so a value never depends on which call computed it first).
    int getScatterValue(double frameTime, long long u, ScatterValue& value);

private:
    using Motion = Common::MotionGroup;

    // The settings every sprite starts from.
    struct Settings {
        double scale = 0.0;
        bool graphicScalingOnly = false;
        double rotation = 0.0;                                                    // radians
        Orvane::Vector3<double> orientation, orientationSpeed, scatterOrientationSpeed;  // radians (per second)
        double minScatterOrientationSpeed = 0.0;
        bool transformOrientation = false;
        bool autoOrient = false;
        double opacity = 0.0;
        Orvane::Color<float> color;
        float colorOpacity = 0.0f;
        float hue = 0.0f, lightness = 0.0f, saturation = 0.0f;
        int seed = 0;
        bool on = false;

        Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
    };

    // One birth of a frame that gives a sprite (or a layer).
    struct Birth {
        long long index = 0;  // u
        double time = 0.0;    // b
        double life = 0.0;
        double progress = 0.0;  // of the trip, Reverse applied; 0 while baking
        const Molecule* slot = nullptr;
    };

    // One simulated frame with births: its number and start, its births' first index and count,
    // and the Reverse of the frame.
    struct Frame {
        long long number = 0;
        double start = 0.0;
        long long first = 0;
        int count = 0;
        bool reverse = false;
    };

    // What a pass (generate or bake) does with each frame that has births; an error it returns
    // ends the pass.
    using FrameVisitor = std::function<int(const Frame&)>;

    void bindSlotsAndSettings(int& err);
    void bindScatter(int& err);
    // Runs the frames from 0 while their start is before end, handing each frame with births
    // to the visitor; an error that ends the simulation (bounds, abort) is returned. Each frame
    // is one unit of the command's abort budget, and each birth one more.
    int simulate(double end, double dt, const Common::StaticParameters& sp, const FrameVisitor& visitor);
    // The births of frame at t that draw anything (slot with life and molecule, a life); the
    // trip progress at t only when withProgress.
    int collectBirths(const Frame& frame, double t, double dt, double from, double to, bool withProgress,
                      const Common::StaticParameters& sp, const Common::SpriteSeed& seed);
    // Life of birth u in slot s: the slot's life stretched by the scatter and the seed.
    double lifeOf(long long u, const Molecule& s, double timeStretch) const;
    // Brings both shapes to t once per call; false when either has no outline.
    bool shapesReady(double t, const Common::StaticParameters& sp);
    // Where birth u starts (E) and ends (C), without scatter.
    void tripEnds(long long u, Orvane::Vector3<double>& e, Orvane::Vector3<double>& c);
    Common::Sprite getDefaultSprite() const;
    void merge(Common::Sprite& sprite, const Molecule& s) const;
    void merge(Common::Sprite& sprite, const Motion& m) const;
    void merge(Common::Sprite& sprite, const ScatterValue& v) const;
    Common::Sprite makeSprite(const Frame& frame, const Birth& birth, double t, const Orvane::Matrix4<double>& matrix,
                              const Common::SpriteSeed& seed, const Orvane::Vector3<double>& motionBase);
    int bakeBirth(const Frame& frame, const Birth& birth, double dt, const Orvane::Matrix4<double>& matrix,
                  const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                  const Common::BakeStaticParameters& bp, const Orvane::Vector3<double>& motionBase);
    // Remembers the first error; later updates are skipped.
    void hold(int err) {
        if (!held_) held_ = err;
    }
    int update(double t);
    int updateNumber(double t);
    // The per-frame list at t, then the scatter list at t.
    int updatePerFrame(double t);
    // The position list and then the per-particle list at the birth.
    int updatePerParticle(double b);
    // The Motion list at Motion in point + x x Motion duration.
    int updateMotion(double x);

    int moleculeMode_ = 0;
    double numberPerSecond_ = 0.0;
    Motion motion_;
    int transporterSeed_ = 0;
    bool reverse_ = false;
    Orvane::Vector2<double> emitterPosition_, collectorPosition_;
    double emitterZ_ = 0.0, collectorZ_ = 0.0;
    Settings settings_;
    int moleculeCount_ = 0;
    Common::MoleculeSlots slots_;
    Common::StreamList updateStreams_, numberStreams_, perFrameStreams_, positionStreams_, motionStreams_,
        perParticleStreams_, scatterStreams_;
    std::unique_ptr<Common::Transporter> emitter_, collector_;
    Common::SpriteScatterSettings scatter_;
    ScatterValue scatterValue_;
    Common::SpriteScatterCache scatterCache_{&scatterValue_};

    // State of one call.
    int held_ = 0;
    bool perFrameRead_ = false;  // the per-frame and scatter lists were brought to the call's time
    double stretch_ = 0.0;       // "Scatter Stretch" at the call's time
    double longestLife_ = 0.0;   // no birth of the call lives longer
    int shapesState_ = 0;        // 0 not updated yet, 1 ready, 2 an outline missing
    std::vector<Birth> births_;
    std::size_t made_ = 0;  // sprites (or layers) of the call so far
};

}  // namespace SpriteTransporter
