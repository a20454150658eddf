// Baking the exploder: every sprite of each explosion within the current frame becomes one
// layer that lives from its birth for its life, keyed frame by frame as generate draws it.
#include <cmath>
#include <string>

#include "Atom/LayoutMath.h"
#include "Common/SeedFolding.h"
#include "OrvaneNullLayer.h"
#include "Sprite/SpriteExploder.h"
#include "orvane/utility/draw_info.h"

namespace SpriteExploder {

namespace {

using Vector3 = Orvane::Vector3<double>;

}  // namespace

// Bakes every explosion that starts within the frame beginning at t, until one of them holds an
// error. Example: time_step 1 and time_scale 30 give a frame of 1/30 s, so t = 2.0 bakes the
// explosion times in [2.0, 2.0333).
int SpriteGenerator::bake(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                          Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) {
    if (!exploder_) return 0;
    // update refreshes settings_ and times_ for t, so it must run before they are read below.
    const int err = update(t);
    if (err || !settings_.on) return err;
    // Without a positive frame duration the frames would never advance: nothing is baked.
    if (inData->time_scale == 0 || inData->time_step <= 0) return 0;
    const double frame = Common::HostMath(inData).fabs(double(inData->time_step) / double(inData->time_scale));
    std::vector<Common::SpriteSeedWithM> work;
    int held = 0;
    // The break relies on times_ being ascending. The loop also stops as soon as an explosion
    // leaves an error in held.
    for (std::size_t j = 0; j < times_.size() && !held; ++j) {
        if (times_[j] < t) continue;
        if (times_[j] >= t + frame) break;
        if (const int updateErr = bakeExplosion(int(j), times_[j], matrix, sp, seed, bp, work, held)) {
            return updateErr;
        }
    }
    // held carries the first layer, key, draw or budget error of any explosion, or 0.
    return held;
}

// The update error is returned; every other error is held, which ends the bake after it.
int SpriteGenerator::bakeExplosion(int j, double time, const Orvane::Matrix4<double>& matrix,
                                   const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                   const Common::BakeStaticParameters& bp, std::vector<Common::SpriteSeedWithM>& work,
                                   int& held) {
    int n = 0, updateErr = 0;
    // explode fills work with one entry per sprite and sets n to the sprite count. Its own result
    // goes into held.
    held = explode(time, matrix, sp, seed, 0, work, n, updateErr);
    // Even when this returns early, held keeps explode's result, and bake stops on it.
    if (updateErr || n == 0) return updateErr;
    const double frame = std::fabs(double(inData->time_step) / double(inData->time_scale));
    const double off = bp.timeOffset;
    const int explosion = explosionSeed(time);
    const Settings& st = settings_;
    // Motion is set at its start so that base is its starting place. Keys add only the motion's
    // offset from there.
    if (!held) held = updateMotion(0.0);
    const Vector3 base = motion_.place();
    for (int i = 0; i < n && !held; ++i) {
        // Sprites are born one delay apart. Example: delay_ 0.1 puts sprite 3 at time + 0.3.
        const double birth = time + i * delay_;
        const Molecule* s = liveMolecule(i, explosion, sp);
        if (!s) continue;
        const Common::SpriteSeedWithM& e = work[std::size_t(i)];
        const double life = s->life * e.seed.timeStretch;
        // Near-zero lives are skipped, which also keeps the division by life further down finite.
        if (life <= 1e-6) continue;
        const Vector3 v = velocity(i, explosion, e.direction);
        const Vector3 speeds = calculateOrientationSpeeds(i, explosion);

        std::unique_ptr<Common::NullLayer> layer;
        // If no layer comes back and there is no error, the frames are still walked, but no name,
        // init or keys are written.
        held = Common::NullLayer::create(pluginId, inData, suites, sp.comp, sp.layer, bp.mode, layer);
        if (!held && layer) {
            // The layer name uses 1-based numbers: explosion j+1 and sprite i+1.
            const std::u16string name = bp.layerName(std::to_string(j + 1) + " / " + std::to_string(i + 1));
            held = layer->init(name, birth + off, life);
        }
        const std::string line = "Molecule: " + std::to_string(i) + " / " + std::to_string(n);
        if (!held) held = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerLayer);
        bool birthKeyed = false;
        // The frames count from the explosion time. The loop ends only when the age passes life or
        // an error is held.
        for (long long f = 0; !held; ++f) {
            held = Orvane::drawInfo(suites, line, "Frame: " + std::to_string(f));
            double keyTime = time + double(f) * frame;
            double age = keyTime - birth;
            // Example: time 2.0, frame 1/30, birth 2.05. At f=0 a key is put at 2.05 with age 0,
            // f=1 (age -0.0167) is skipped, and f=2 keys 2.0667 with age 0.0167.
            if (age < 0.0) {
                // The first key sits at the birth; the frames before it are passed over.
                if (birthKeyed) continue;
                birthKeyed = true;
                keyTime = birth;
                age = 0.0;
            } else if (age > life) {
                break;
            }
            // Reversed sprites run their keys from the end of life back to the birth.
            if (reverse_) age = life - age;
            const double te = effectiveTime(age);
            // The motion is sampled at the fraction of life gone, 0 at the birth and 1 at the end.
            if (!held) held = updateMotion(age / life);
            Common::NullLayer::KeyValue key;
            // Acceleration uses the raw age (a·age²/2), while velocity uses the effective time te.
            // The result is mapped through the sprite's own matrix.
            key.position = Orvane::transformPoint(
                e.matrix, st.place() + acceleration_ * (age * 0.5 * age) + v * te + (motion_.place() - base));
            key.scale = st.scale * s->scale * motion_.scale * e.seed.scale.x;
            key.rotation = st.rotation + s->rotation + motion_.rotation + e.seed.rotation;
            key.orientation = e.orientation + motion_.orientation + st.orientation + speeds * spinTime(age, te);
            key.opacity = st.opacity * s->opacity * motion_.opacity * e.seed.opacity;
            // The Motion colour goes over the setting and slot colours, the seed's over that.
            key.color = Common::colorOver(
                e.seed.color, Common::colorOver(motion_.tint(), Common::colorOver(s->color, st.tint())));
            // Hue adds up across setting, slot, motion and seed, while lightness and saturation
            // multiply. The seed keeps these three in its red, green and blue fields.
            key.hls = {0.0f, st.hue + s->hue + motion_.hue + e.seed.hls.red,
                       st.lightness * s->lightness * motion_.lightness * e.seed.hls.green,
                       st.saturation * s->saturation * motion_.saturation * e.seed.hls.blue};
            if (!held && layer) held = layer->key(keyTime + off, key);
            if (!held) held = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerKey);
        }
        // A made layer is always disposed, even after an error. Its own error is kept only when
        // nothing was held before it.
        if (layer) {
            const int disposed = layer->dispose();
            if (!held) held = disposed;
        }
    }
    // Errors other than the update's leave through held.
    return 0;
}

}  // namespace SpriteExploder
