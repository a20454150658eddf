// Baking the transporter: every sprite born within the current frame becomes one layer that
// lives from its birth for its life, keyed at its birth and then at every frame boundary of its
// trip, as generate draws it.
#include <cmath>
#include <string>

#include "Atom/LayoutMath.h"
#include "Common/SeedFolding.h"
#include "OrvaneNullLayer.h"
#include "Refusals.h"
#include "Sprite/SpriteTransporter.h"
#include "orvane/utility/draw_info.h"

namespace SpriteTransporter {

namespace {

using Vector3 = Orvane::Vector3<double>;

}  // namespace

int SpriteGenerator::bake(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                          Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) {
    if (!emitter_ || !collector_) return 0;
    held_ = update(t);
    if (!settings_.on) return held_;
    // Without a frame that advances nothing is born.
    if (inData->time_step == 0 || inData->time_scale == 0 || !std::isfinite(t)) return held_;
    const double dt = std::fabs(double(inData->time_step) / double(inData->time_scale));
    const double end = t + dt;
    perFrameRead_ = false;
    shapesState_ = 0;
    made_ = 0;
    const int err = simulate(end, dt, sp, [&](const Frame& frame) -> int {
        // Births before t are never baked, whatever is left of their lives.
        if (t > double(frame.number + 1) * dt) return 0;
        if (!perFrameRead_) {
            if (!held_) hold(updatePerFrame(t));
            perFrameRead_ = true;
            stretch_ = scatter_.stretch;
        }
        if (const int err = collectBirths(frame, t, dt, t, end, false, sp, seed)) return err;
        if (births_.empty() || !shapesReady(t, sp)) return 0;
        if (!held_) hold(updateMotion(0.0));
        const Vector3 motionBase = motion_.place();
        for (std::size_t i = 0; i < births_.size() && !held_; ++i) {
            if (const int err = bakeBirth(frame, births_[i], dt, matrix, sp, seed, bp, motionBase)) return err;
            ++made_;
        }
        return held_;
    });
    return err ? err : held_;
}

// An error of the host's layer calls or of the abort poll is returned; stream errors are held.
int SpriteGenerator::bakeBirth(const Frame& frame, const Birth& birth, double dt,
                               const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                               const Common::SpriteSeed& seed, const Common::BakeStaticParameters& bp,
                               const Vector3& motionBase) {
    // One key a frame: a life of more frames than a simulation may run is refused.
    if (!(birth.life / dt <= double(kMaxFrames))) return Common::refuseWork(kName, Common::Bound::KeysPerLife, kMaxFrames);
    const Molecule& s = *birth.slot;
    const double off = bp.timeOffset;
    ScatterValue scatter;
    hold(getScatterValue(frame.start, birth.index, scatter));
    if (!held_) hold(updateMotion(0.0));
    // The ends at the birth's own positions, as generate places them.
    if (!held_) hold(updatePerParticle(birth.time));
    Vector3 e, c;
    tripEnds(birth.index, e, c);
    if (held_) return 0;
    const Vector3 p0 = e + Vector3(scatter.x, scatter.y, scatter.z);
    const Vector3 d = c - e;

    std::unique_ptr<Common::NullLayer> layer;
    int err = Common::NullLayer::create(pluginId, inData, suites, sp.comp, sp.layer, bp.mode, layer);
    if (!err && layer) {
        const std::u16string name = bp.layerName(std::to_string(birth.index + 1));
        err = layer->init(name, birth.time + off, birth.life);
    }
    const Vector3 speeds = calculateOrientationSpeeds(birth.index);
    // The birth's place within its frame, of the frame's births.
    const std::string line =
        "Molecule: " + std::to_string(birth.index - frame.first) + " / " + std::to_string(frame.count);
    const Settings& st = settings_;
    if (!err) err = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerLayer);
    for (long long k = 0; !err && !held_; ++k) {
        err = Orvane::drawInfo(suites, line, "Frame: " + std::to_string(k));
        double keyTime = double(frame.number + k) * dt;
        double a = keyTime - birth.time;
        if (a < 0.0) {
            keyTime = birth.time;
            a = 0.0;
        } else if (a > birth.life) {
            break;
        }
        const double p = frame.reverse ? 1.0 - a / birth.life : a / birth.life;
        const double age = frame.reverse ? birth.life - a : a;
        hold(updateMotion(p));
        Common::NullLayer::KeyValue key;
        key.position = Orvane::transformPoint(matrix, p0 + d * p + (motion_.place() - motionBase));
        key.scale = (st.graphicScalingOnly ? 1.0 : st.scale) * s.scale * motion_.scale * scatter.scale * seed.scale.x;
        key.rotation = st.rotation + s.rotation + motion_.rotation + scatter.rotation + seed.rotation;
        key.orientation = st.orientation + motion_.orientation +
                          Vector3(scatter.orientationX, scatter.orientationY, scatter.orientationZ) + speeds * age;
        key.opacity = st.opacity * s.opacity * motion_.opacity * scatter.opacity * seed.opacity;
        key.color = Common::colorOver(seed.color,
                                      Common::colorOver(motion_.tint(), Common::colorOver(s.color, st.tint())));
        key.hls = {0.0f, st.hue + s.hue + motion_.hue + scatter.hls.red + seed.hls.red,
                   st.lightness * s.lightness * motion_.lightness * scatter.hls.green * seed.hls.green,
                   st.saturation * s.saturation * motion_.saturation * scatter.hls.blue * seed.hls.blue};
        if (!err && !held_ && layer) err = layer->key(keyTime + off, key);
        if (!err) err = sp.abortBudget.spend(inData, Common::NullLayer::kAbortUnitsPerKey);
    }
    if (layer) {
        const int disposed = layer->dispose();
        if (!err) err = disposed;
    }
    return err;
}

}  // namespace SpriteTransporter
