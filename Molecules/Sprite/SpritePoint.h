// The generator of the Molecule Point element: one sprite per instance of its embedded,
// childless Molecule Repeater, each with a molecule chosen from the element's slots and a
// delay by the instance's place in the "Delay Order". Static mode shows every instance at
// once, playing its molecule from a delayed, stretched and offset time; Dynamic mode gives
// each instance a birth and a life, drawn only while it lives (always with "Eternal Life"),
// and moves it by the Motion group over that life. It takes no part in baking.
#pragma once

#include <functional>
#include <memory>

#include "Atom/RepeaterOrder.h"
#include "Sprite/MoleculeSlots.h"
#include "Sprite/MotionGroup.h"
#include "Sprite/SpriteGenerator.h"
#include "Sprite/SpriteRepeater.h"

namespace SpritePoint {

class SpriteGenerator : public Common::SpriteGenerator {
public:
    using Common::SpriteGenerator::SpriteGenerator;
    ~SpriteGenerator() override;

    // Binds the element (slot inputs by the "Mode" read now), then makes the repeater; a
    // binding error is returned before the repeater is made.
    int init() override;
    int generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // The repeater's instances as they are listed, and again as sprites where each is sure to give one: every
    // slot's molecule is drawn and no stretch or life can make an instance skip its turn (Static mode, Dynamic with
    // "Eternal Life", or Dynamic where every instance's life holds the time).
    bool countsSprites() const override { return true; }
    int countSprites(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                     Common::SpriteSeed seed, Common::FrameSpriteCount& count) override;
    bool countsAlikeOverTime() const override;

private:
    using Records = Common::SpriteSeedList;
    // Decides per record whether it gives a sprite, and sets its times and positions.
    using RecordStep = std::function<bool(int index, int ordered, const Common::MoleculeSlot& slot,
                                          Common::SpriteSeedWithM& record, Common::Sprite& sprite)>;

    // Whether every one of the repeater's records becomes a sprite at the time, by the slots, the seed, the least
    // stretch the repeater folds into a record's seed and the delays of the first and last in the order.
    bool everyRecordDraws(double time, const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                          long long records) const;
    void bindMotion(int& err);
    void bindSettings(int& err);
    // The repeater's records, the template and the per-record fold both modes share.
    int generateRecords(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                        const Common::SpriteSeed& seed, Common::GeneratedSprites& out, const RecordStep& step);
    int generateNormal(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                       const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    int generateSprite(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                       const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    Common::Sprite makeTemplate() const;
    void placeRecord(const Common::MoleculeSlot& slot, const Common::SpriteSeedWithM& record,
                     Common::Sprite& sprite) const;
    int updateMotion(double x);
    double baseTime(double time) const;

    int mode_ = 0;
    bool eternalLife_ = false;
    int timeMode_ = 0;
    double time_ = 0.0;   // seconds
    double delay_ = 0.0;  // seconds per ordered index
    Common::OrderParameters delayOrder_;
    int moleculeMode_ = 0;
    int moleculeSeed_ = 0;
    Common::MotionGroup motion_;
    Orvane::Vector2<double> position_;
    double positionZ_ = 0.0;
    double scale_ = 0.0;
    double rotation_ = 0.0;           // radians
    Orvane::Vector3<double> orientation_;  // radians
    bool transformOrientation_ = false;
    double opacity_ = 0.0;
    Orvane::Color<float> color_;
    float colorOpacity_ = 0.0f;
    Orvane::Color<float> hls_;  // as in Motion
    int seed_ = 0;
    bool on_ = false;
    int moleculeCount_ = 0;
    Common::MoleculeSlots slots_;
    Common::StreamList mainStreams_, motionStreams_;
    Common::RandomOrderTables orderTables_;
    std::unique_ptr<Common::SpriteRepeater> repeater_;
};

}  // namespace SpritePoint
