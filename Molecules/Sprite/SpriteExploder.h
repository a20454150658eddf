// The generator behind the Molecule Exploder: every keyframe of "Explode" is one explosion,
// at which its source shape places "Number" sprite seeds; each becomes a sprite born at the
// explosion (or one after another with "Delay(sec)"), drawing a molecule of one of the slots
// for the slot's life, flying with its velocities, resistance, acceleration and Motion. Every
// call recomputes all explosions up to its time, so a result depends only on the parameters.
#pragma once

#include <memory>
#include <vector>

#include "Sprite/Exploder.h"
#include "Sprite/MoleculeSlots.h"
#include "Sprite/MotionGroup.h"
#include "Sprite/SpriteGenerator.h"

namespace SpriteExploder {

class SpriteGenerator : public Common::SpriteGenerator {
public:
    using Molecule = Common::MoleculeSlot;

    static constexpr const char* kName = "Molecule Exploder";  // in the reasons of its refusals
    // Sprites one explosion may release; more ask for PF_Err_OUT_OF_MEMORY.
    static constexpr int kMaxSprites = 1 << 17;

    using Common::SpriteGenerator::SpriteGenerator;
    ~SpriteGenerator() override;

    // The explosion times, the parameters (animated ones into their lists) and the shape.
    int init() override;
    int generate(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // One layer per sprite of each explosion in [t, t + frame), keyed frame by frame.
    int bake(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
             Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) override;

    int update(double time);
    // The Motion list at Motion in point + x x Motion duration.
    int updateMotion(double x);
    const Molecule* getMolecule(int i, int seed) const { return slots_.choose(i, seed); }
    Orvane::Vector3<double> calculateOrientationSpeeds(int i, int seed) const;
    // int(T x 1029) + "Exploder Seed" with "Seed Changes Key by Key", else the exploder seed.
    int explosionSeed(double time) const;
    const std::vector<double>& explosionTimes() const { return times_; }

private:
    // The settings every sprite starts from.
    struct Settings {
        Orvane::Vector2<double> position;
        double positionZ = 0.0;
        double scale = 0.0;
        bool graphicScalingOnly = false;
        double rotation = 0.0;
        Orvane::Vector3<double> orientation, orientationSpeed, scatterOrientationSpeed;  // radians (per second)
        double minScatterOrientationSpeed = 0.0;
        bool transformOrientation = false;
        double opacity = 0.0;
        Orvane::Color<float> color;
        float colorOpacity = 0.0f;
        float hue = 0.0f, lightness = 0.0f, saturation = 0.0f;
        int seed = 0;
        bool on = false;

        Orvane::Vector3<double> place() const { return {position.x, position.y, positionZ}; }
        Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
    };

    // Brings the update list to T and has the shape place the explosion's seeds into work;
    // n is 0 when the explosion releases nothing. The seeds count toward the frame's sprite bound beside the
    // `heldSprites` the frame holds (none in a bake). The update's error, or the bound's, or the shape's.
    int explode(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                const Common::SpriteSeed& seed, unsigned long long heldSprites,
                std::vector<Common::SpriteSeedWithM>& work, int& n, int& updateErr);
    // The slot of sprite i when it draws anything (life, molecule present), else null.
    const Molecule* liveMolecule(int i, int seed, const Common::StaticParameters& sp) const;
    Orvane::Vector3<double> velocity(int i, int seed, const Orvane::Vector3<double>& direction) const;
    // Age run through the resistance: (1 - e^(-k a)) / k.
    double effectiveTime(double age) const;
    double spinTime(double age, double effective) const;
    int readExplosionTimes();
    int bindSettings();
    int bakeExplosion(int j, double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                      const Common::SpriteSeed& seed, const Common::BakeStaticParameters& bp,
                      std::vector<Common::SpriteSeedWithM>& work, int& held);

    std::vector<double> times_;  // layer seconds, ascending
    std::unique_ptr<Common::Exploder> exploder_;
    int number_ = 0;
    double delay_ = 0.0;
    int moleculeMode_ = 0;
    Orvane::Vector3<double> velocity_;
    double scatterVelocity_ = 0.0;
    double inherentVelocity_ = 0.0, scatterInherentVelocity_ = 0.0;
    double omnidirectionalVelocity_ = 0.0, scatterOmnidirectionalVelocity_ = 0.0;
    double resistance_ = 0.0;
    bool resistOrientation_ = false;
    Orvane::Vector3<double> acceleration_;
    Common::MotionGroup motion_;
    int exploderSeed_ = 0;
    bool seedChangesKeyByKey_ = false;
    bool reverse_ = false;
    Settings settings_;
    int moleculeCount_ = 0;
    Common::MoleculeSlots slots_;
    Common::StreamList updateStreams_, motionStreams_;
};

}  // namespace SpriteExploder
