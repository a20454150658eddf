// Baking the emitter: every birth of the baked frame becomes one layer that lives from its
// birth for its life, keyed at its birth and then at every frame start of its life.
#include <cmath>
#include <string>

#include "Atom/LayoutMath.h"
#include "Atom/RepeaterStreams.h"
#include "Common/SeedFolding.h"
#include "OrvaneNullLayer.h"
#include "Refusals.h"
#include "Sprite/SpriteEmitter.h"
#include "orvane/utility/draw_info.h"

namespace SpriteEmitter {

namespace {

using Vector3 = Orvane::Vector3<double>;

}  // namespace

// Replays the birth clock up to time + dt, so global birth indices match those the clock gives in
// generate. Only births in [time, time + dt) become layers.
int SpriteGenerator::bake(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                          Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) {
    if (!emitter_) return 0;
    if (const int err = Common::updateStreams(streams_, time); err || !on_) return err;
    // Without a positive frame duration the clock would stand still: nothing is baked.
    if (inData->time_step == 0 || inData->time_scale == 0) return 0;
    // The frame duration in seconds, taken absolute so a negative time step still moves the clock
    // forward, e.g. 1001/30000 gives about 0.0334 s.
    const double dt = Common::HostMath(inData).fabs(double(inData->time_step) / double(inData->time_scale));
    Batch batch;
    return runClock(time + dt, dt, sp, [&](const Frame& frame) {
        // Frames that end before the baked one only count their births.
        if (double(frame.index + 1) * dt < time) return 0;
        batch.frame = &frame;
        batch.lives.resize(std::size_t(frame.count));
        // Lives are prepared for the whole frame so entry i lines up with birth i; only baked
        // births are marked alive below.
        int err = emitter_->prepare(frame.start, frame.count, frame.first, emitterSeed_, batch.lives);
        if (err) return err;
        const auto baked = [&](long long i) { return frame.birth(i) >= time && frame.birth(i) < time + dt; };
        bool examined = false, any = false;
        for (long long i = 0; i < frame.count; ++i) {
            if (!baked(i)) continue;
            // The lives are judged by this frame's values, not by those a previous call left.
            if (!examined && (err = Common::updateStreams(perFrameStreams_, frame.start))) return err;
            examined = true;
            Common::SpriteLife& life = batch.lives[std::size_t(i)];
            double span = 0.0;
            const Molecule* slot = liveMolecule(frame.first + i, sp, life.lifeFactor, seed, span);
            if (!slot) continue;
            life.alive = true;
            // The slot's index in the table; bakeSprite looks it up again from there.
            life.slot = int(slot - slots_.slots().data());
            life.localTime = frame.birth(i);
            life.life = span;
            any = true;
        }
        if (!any) return 0;
        if ((err = placeBatch(batch, dt, matrix, sp, seed)) || batch.records.empty()) return err;
        for (long long j = 0; j < frame.count && !err; ++j) {
            if (batch.lives[std::size_t(j)].alive) err = bakeSprite(batch, j, dt, sp, bp);
        }
        return err;
    });
}

// Turns one birth into a layer: it reads the settings at the birth, the velocity and the spin,
// then keys every frame start that falls within the life.
int SpriteGenerator::bakeSprite(const Batch& batch, long long j, double dt, const Common::StaticParameters& sp,
                                const Common::BakeStaticParameters& bp) {
    const Frame& frame = *batch.frame;
    const Common::SpriteLife& life = batch.lives[std::size_t(j)];
    const double birth = frame.birth(j);
    const long long g = frame.first + j;
    const Molecule& slot = slots_.slots()[std::size_t(life.slot)];
    const Common::SpriteSeedWithM& s = batch.records[std::size_t(j)];
    // A life of more keys than the bound would never finish.
    if (!(life.life / dt <= kMaxFrames)) return Common::refuseWork(kName, Common::Bound::KeysPerLife, kMaxFrames);
    int err = updatePerParticle(birth);
    const Particle& p = particle_;
    const Vector3 p0 = p.place();
    Vector3 v = velocity(g, s.direction);
    if (!err) err = addVelocityFromMotion(g, birth, dt, v);
    const Vector3 w = calculateOrientationSpeeds(g);
    // The three errors are checked together; nothing computed above is used if one failed.
    if (err) return err;

    std::unique_ptr<Common::NullLayer> layer;
    err = Common::NullLayer::create(pluginId, inData, suites, sp.comp, sp.layer, bp.mode, layer);
    const double offset = bp.timeOffset;
    // Named from the 1-based global index, so birth 0 gives "1"; the layer starts at birth +
    // offset and lasts life.
    if (!err && layer) err = layer->init(bp.layerName(std::to_string(g + 1)), birth + offset, life.life);
    const std::string line = "Molecule: " + std::to_string(j) + " / " + std::to_string(frame.count);
    if (!err) err = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerLayer);
    // Example: dt 0.5, frame start 2.0, birth 2.2, life 1.0. The first key is clamped to 2.2 at
    // age 0, then keys go at 2.5 and 3.0, and 3.5 (age 1.3) breaks the loop.
    for (long long kk = 0; !err; ++kk) {
        err = Orvane::drawInfo(suites, line, "Frame: " + std::to_string(kk));
        double keyTime = double(frame.index + kk) * dt;
        double a = keyTime - birth;
        if (a < 0.0) {
            keyTime = birth;
            a = 0.0;
        } else if (a > life.life) {
            break;
        }
        double x = a / life.life;
        // Reversed, the key at birth shows the end of the life.
        if (reverse_) {
            x = 1.0 - x;
            a = life.life - a;
        }
        const double te = dragTime(a);
        if (!err) err = updateMotion(x);
        Common::NullLayer::KeyValue key;
        key.position = Orvane::transformPoint(
            s.matrix, p0 + (motion_.place() - batch.motionBase) + v * te + acceleration_ * (a * a / 2.0));
        key.scale = p.scale * slot.scale * motion_.scale * s.seed.scale.x;
        key.rotation = p.rotation + slot.rotation + motion_.rotation + s.seed.rotation;
        key.orientation = p.orientation + motion_.orientation + s.orientation + w * (batch.resisted ? te : a);
        key.opacity = p.opacity * slot.opacity * motion_.opacity * s.seed.opacity;
        // Slot over the settings, the Motion colour over that, the seed's over all.
        key.color = Common::colorOver(s.seed.color,
                                      Common::colorOver(motion_.tint(), Common::colorOver(slot.color, p.tint())));
        // Hue adds and lightness and saturation multiply, as in generate; the first channel is
        // unused.
        key.hls = {0.0f, p.hue + slot.hue + motion_.hue + s.seed.hls.red,
                   p.lightness * slot.lightness * motion_.lightness * s.seed.hls.green,
                   p.saturation * slot.saturation * motion_.saturation * s.seed.hls.blue};
        if (!err && layer) err = layer->key(keyTime + offset, key);
        if (!err) err = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerKey);
    }
    // Dispose runs even after an error, but its own error is reported only when none came earlier.
    if (layer) {
        const int disposed = layer->dispose();
        if (!err) err = disposed;
    }
    return err;
}

}  // namespace SpriteEmitter
