// The generator behind the Molecule Emitter: "Number[/sec]" births per second from time 0, in
// steps of the host's frame duration, each placed by the source shape, drawing a molecule of
// one of the slots for the slot's life, flying with its velocities, resistance, acceleration
// and Motion. Every call replays the emission from time 0 and all randomness is a hash of the
// birth's global index, so any frame renders alone, in any order, with the same result.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Sprite/Emitter.h"
#include "Sprite/MoleculeSlots.h"
#include "Sprite/MotionGroup.h"
#include "Sprite/SpriteGenerator.h"

namespace SpriteEmitter {

class SpriteGenerator : public Common::SpriteGenerator {
public:
    using Molecule = Common::MoleculeSlot;

    static constexpr const char* kName = "Molecule Emitter";  // in the reasons of its refusals
    // Births one simulated frame may hold, sprites one call may append, and frames one call
    // may simulate; beyond them the call asks for PF_Err_OUT_OF_MEMORY.
    static constexpr long long kMaxBirthsPerFrame = 1 << 17;
    static constexpr std::size_t kMaxSprites = 1 << 20;
    static constexpr double kMaxFrames = double(1LL << 26);

    using Common::SpriteGenerator::SpriteGenerator;
    ~SpriteGenerator() override;

    // Binds every parameter (animated ones into their groups), builds the slot tables and makes
    // the source shape.
    int init() override;
    int generate(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // One layer per birth of [time, time + frame), keyed from its birth over its life.
    int bake(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
             Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) override;

    const Molecule& getMolecule(long long index) const { return *slots_.choose(index, emitterSeed_); }
    Orvane::Vector3<double> calculateOrientationSpeeds(long long index) const;

private:
    // Read at each birth.
    struct Particle {
        Orvane::Vector2<double> position;
        double positionZ = 0.0;
        double scale = 0.0;
        double rotation = 0.0;
        Orvane::Vector3<double> orientation;
        double opacity = 0.0;
        Orvane::Color<float> color;  // its alpha is not read
        float colorOpacity = 0.0f;
        float hue = 0.0f, lightness = 0.0f, saturation = 0.0f;
        int seed = 0;

        Orvane::Vector3<double> place() const { return {position.x, position.y, positionZ}; }
        Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
    };

    // One simulated frame with births: n births from global index first, step seconds apart.
    struct Frame {
        long long index = 0;  // k
        double start = 0.0;   // tau = k x dt
        long long count = 0;  // n
        long long first = 0;  // N
        double step = 0.0;    // dt / n
        double birth(long long i) const { return start + double(i) * step; }
    };
    using FrameVisit = std::function<int(const Frame&)>;

    // What a frame's alive births share once the shape has placed them.
    struct Batch {
        const Frame* frame = nullptr;
        std::vector<Common::SpriteLife> lives;
        std::vector<Common::SpriteSeedWithM> records;
        Orvane::Matrix4<double> orientation;  // the emitter's auto orientation, turned by its axes
        bool defaultR = false;
        bool resisted = false;
        Orvane::Vector3<double> motionBase;  // the Motion position at its in point
    };

    void bindGroups(int& err);
    int updatePerParticle(double t);
    int updateMotion(double x);
    // Runs the birth clock over the frames that start before end, visiting each with births. Each frame is one unit
    // of the command's abort budget, and each birth one more.
    int runClock(double end, double dt, const Common::StaticParameters& sp, const FrameVisit& visit);
    // The alive test of birth i of a frame, with the per-frame group as at the frame's start:
    // the slot when the birth draws anything for life seconds, else null.
    const Molecule* liveMolecule(long long g, const Common::StaticParameters& sp, double lifeFactor,
                                 const Common::SpriteSeed& seed, double& life) const;
    // The shape's records of a frame whose lives are set, the emitter's orientation and the
    // Motion base; an empty batch.records when nothing is to be made.
    int placeBatch(Batch& batch, double dt, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                   const Common::SpriteSeed& seed);
    Orvane::Vector3<double> velocity(long long g, const Orvane::Vector3<double>& direction) const;
    // Adds "Velocity From Motion": re-reads the position at birth + dt.
    int addVelocityFromMotion(long long g, double birth, double dt, Orvane::Vector3<double>& v);
    double dragTime(double age) const;
    double hash(double x) const;
    double scatterFactor(double x, double share) const;
    int makeSprite(const Batch& batch, long long j, double time, double dt, Common::GeneratedSprites& out);
    int bakeSprite(const Batch& batch, long long j, double dt, const Common::StaticParameters& sp,
                   const Common::BakeStaticParameters& bp);

    std::unique_ptr<Common::Emitter> emitter_;
    int moleculeMode_ = 0;
    int moleculeNumber_ = 0;
    bool graphicScalingOnly_ = false;
    bool transformOrientation_ = false;
    bool autoOrient_ = false;
    bool on_ = false;
    double number_ = 0.0;  // births per second
    int emitterSeed_ = 0;
    bool reverse_ = false;
    Orvane::Vector3<double> velocity_;
    double scatterVelocity_ = 0.0;
    double inherentVelocity_ = 0.0, scatterInherentVelocity_ = 0.0;
    double omnidirectionalVelocity_ = 0.0, scatterOmnidirectionalVelocity_ = 0.0;
    double velocityFromMotion_ = 0.0, scatterVelocityFromMotion_ = 0.0;
    double resistance_ = 0.0;
    bool resistOrientation_ = false;
    Orvane::Vector3<double> acceleration_;
    Orvane::Vector3<double> orientationSpeed_, scatterOrientationSpeed_;  // radians per second
    double minScatterOrientationSpeed_ = 0.0;
    Common::MotionGroup motion_;
    Particle particle_;
    Common::MoleculeSlots slots_;
    Common::StreamList streams_, numberStreams_, perFrameStreams_, positionStreams_, motionStreams_,
        particleStreams_;
};

}  // namespace SpriteEmitter
