// Base of the sprite effectors (Noise Field, Effector, Transition Effector, Distortion, Map):
// built during the element scan on the element's effect, initialised once, then asked once
// per sample to change that sample's sprites in place, after every generator has run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "Common/RenderParameters.h"
#include "Common/Sprite.h"
#include "StreamBinding.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/filter/iterate.h"
#include "pf_effect.h"

namespace Common {

// The sprites of which molecules an effector changes, and where their zone is tested.
struct SpriteSelection {
    static constexpr int kMoleculeCount = 10;
    bool molecules[kMoleculeCount] = {};
    bool useBirthPosition = false;

    // A molecule index outside 0..9 is never selected.
    bool selects(const Sprite& sprite) const {
        return sprite.moleculeIndex >= 0 && sprite.moleculeIndex < kMoleculeCount && molecules[sprite.moleculeIndex];
    }
    const Orvane::Vector3<double>& testPoint(const Sprite& sprite) const {
        return useBirthPosition ? sprite.birthPosition : sprite.position;
    }
};

// Sprites per host thread below which the zone effectors work on the calling thread.
inline constexpr std::size_t kSpritesPerThread = 200;
// Sprites per host thread in one chunk of an effector's work: the command's thread spends the abort budget between
// chunks (the abort callback belongs to it), so a chunk is a few milliseconds of the slowest effector.
inline constexpr std::size_t kSpritesPerThreadInChunk = 4096;

class SpriteEffectorBase : private boost::noncopyable {
public:
    // The zone record; popup value as stored, lengths in pixels, rotations in radians.
    struct Zone {
        int mode = 1;  // 1 Whole, 2 separator, 3 Half Space, 4 Line, 5 Sphere, 6 Cuboid
        Orvane::Vector2<double> center;
        double centerZ = 0.0;
        double radius = 0.0;
        double width = 0.0;
        double height = 0.0;
        double depth = 0.0;
        double falloff = 0.0;
        double power = 1.0;
        bool invert = false;
        double rotationX = 0.0;
        double rotationY = 0.0;
        double rotationZ = 0.0;
    };
    using ZoneFunc = std::function<double(const Orvane::Vector3<double>&)>;

    // Weights below this leave a sprite unchanged.
    static constexpr double kMinWeight = 1e-6;

    SpriteEffectorBase(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                       std::shared_ptr<Orvane::EffectHandle> effectHandle)
        : pluginId(pluginId), inData(inData), suites(suites), effectHandle(std::move(effectHandle)) {}
    virtual ~SpriteEffectorBase() = default;

    // Binds the element's parameters; the base binds nothing.
    virtual int init() { return 0; }
    // Changes the sprites of one sample (molecule seconds); a non-zero result ends the sample.
    virtual int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) = 0;

    // The zone's weight at a point: 1 inside, 0 beyond the falloff band, a power ramp between.
    ZoneFunc generateZoneFunc(const Zone& zone) const;

    // Sprites [first, last) of piece i of n over count sprites; the pieces cover the list
    // without overlap.
    static std::pair<std::size_t, std::size_t> pieceRange(std::size_t count, int i, int n) {
        const std::uint64_t m = count, a = std::uint64_t(i), b = std::uint64_t(n);
        return {std::size_t(m * a / b), std::size_t(m * (a + 1) / b)};
    }

protected:
    using Vector3 = Orvane::Vector3<double>;
    struct Axes {
        Vector3 x, y, z;
    };

    static Vector3 centreOf(const Zone& zone) { return {zone.center.x, zone.center.y, zone.centerZ}; }
    // The first three elements of a row of m.
    static Vector3 rowOf(const Orvane::Matrix4<double>& m, int row) { return {m[row][0], m[row][1], m[row][2]}; }
    // Rows 0 to 2 of m, each brought to unit length (one no longer than 2^-52 kept as it is).
    Axes unitRowsOf(const Orvane::Matrix4<double>& m) const;
    // The same of the rotation by the angles (radians).
    Axes unitAxesOf(const Vector3& angles) const;

    // Binds one parameter to target: animated ones stay in streams for updateStreams.
    template <typename T>
    int addStream(StreamList& streams, int paramIndex, T& target, typename Stream<T>::ConvertFunc convert = {}) {
        return bindStream(pluginId, inData, suites, effectHandle->get(), streams, paramIndex, target,
                          std::move(convert));
    }
    // The 13 zone parameters from base.
    int addZoneStrems(StreamList& streams, int base, Zone& zone);
    // "Molecule 1".."Molecule 10" (2..11) and "Use Birth Position" (13).
    int addSelectionStreams(StreamList& streams, SpriteSelection& selection);
    // Refreshes every animated parameter for the sample time; the first error.
    static int updateStreams(StreamList& streams, double time);

    // Runs worker(first, last) over sprites [0, count) in chunks, spending the shared abort budget
    // after each: a chunk of fewer than perThread x threadCount sprites on this thread, else in one
    // piece per host thread (thread 0 polling the host's abort). The worker returns nothing or a
    // host error code; the first error ends the run.
    template <typename Worker>
    int runPieces(const StaticParameters& sp, std::size_t count, std::size_t perThread, Worker& worker) {
        const std::size_t threads = sp.threadCount > 0 ? std::size_t(sp.threadCount) : 1;
        const std::size_t chunk = kSpritesPerThreadInChunk * threads;
        for (std::size_t begin = 0; begin < count; begin += chunk) {
            const std::size_t size = std::min(chunk, count - begin);
            auto piece = [&](int i, int n) -> int {
                const auto [first, last] = pieceRange(size, i, n);
                if constexpr (std::is_void_v<std::invoke_result_t<Worker&, std::size_t, std::size_t>>) {
                    worker(begin + first, begin + last);
                    return 0;
                } else {
                    return worker(begin + first, begin + last);
                }
            };
            int err = size < perThread * threads ? piece(0, 1) : Orvane::iterateOnHostThreads(suites, inData, piece);
            if (!err) err = sp.abortBudget.spend(inData, std::int64_t(size));
            if (err) return err;
        }
        return 0;
    }

    // Runs change(sprite, w) over the selected sprites whose weight in the zone is at least
    // kMinWeight (a weight that is no number included).
    template <typename Change>
    int runInZone(const StaticParameters& sp, std::vector<Sprite>& sprites, const SpriteSelection& selection,
                  const Zone& zone, Change change) {
        const ZoneFunc weightAt = generateZoneFunc(zone);
        auto worker = [&](std::size_t first, std::size_t last) {
            for (std::size_t k = first; k < last; ++k) {
                Sprite& sprite = sprites[k];
                if (!selection.selects(sprite)) continue;
                const double w = weightAt(selection.testPoint(sprite));
                if (w >= kMinWeight) change(sprite, w);
            }
        };
        return runPieces(sp, sprites.size(), kSpritesPerThread, worker);
    }

    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    std::shared_ptr<Orvane::EffectHandle> effectHandle;
};

// Places a noise field or a map in the layer (row vectors): the anchor off, scaled, turned
// about z, then y, then x (radians), then moved to the position.
Orvane::Matrix4<double> placementMatrix(const Orvane::Vector3<double>& anchor, const Orvane::Vector3<double>& scale,
                                        const Orvane::Vector3<double>& rotation,
                                        const Orvane::Vector3<double>& position);

// Moves a position along the line from centre through it (sqrt: the host's); nothing moves
// at the centre.
void moveAwayFrom(Orvane::Vector3<double>& position, const Orvane::Vector3<double>& centre, double distance,
                  A_FpLong (*sqrt)(A_FpLong));

// Lays colour c over a sprite's tint with opacity t; the colour's own alpha is not used.
Orvane::Color<float> overlayTint(const Orvane::Color<float>& tint, const Orvane::Color<float>& c, float t);

}  // namespace Common
