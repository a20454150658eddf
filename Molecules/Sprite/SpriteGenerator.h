// Base of every molecule generator (Point, Locus, Emitter, Exploder, Transporter, Molecule
// Repeater, Molecule Transform). Generators form a tree: a wrapping generator calls its child
// with a shifted time, a parent matrix and a changed copy of the seed it got. Built during the
// element scan, initialised once, then asked per sample to generate (or once to bake); it
// lives as long as the command's application object.
#pragma once

#include <memory>

#include <boost/core/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "Common/GeneratedSprites.h"
#include "Common/RenderParameters.h"
#include "Common/Sprite.h"
#include "Common/SpriteSeed.h"
#include "OrvaneStream.h"
#include "Sprite/FrameSprites.h"
#include "Sprite/BakeStaticParameters.h"
#include "StreamBinding.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

class SpriteGenerator : private boost::noncopyable {
public:
    SpriteGenerator(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                    std::shared_ptr<Orvane::EffectHandle> effectHandle);
    virtual ~SpriteGenerator();

    // Binds the element's parameters to members; the base binds nothing.
    virtual int init();
    // Creates bake layers for the sprites of the time; the base creates none.
    virtual int bake(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, SpriteSeed seed,
                     const BakeStaticParameters& bp);
    // Appends the sprites of the time (molecule seconds) to out.
    virtual int generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                         SpriteSeed seed, GeneratedSprites& out) = 0;
    // Whether countSprites can tell anything; the base cannot (a simulation knows its sprites only by running).
    virtual bool countsSprites() const;
    // Adds to count, before anything is generated, the sprites generate would append with the same arguments: the
    // exact number, or a lower bound of it where that is not cheap to know (none in the base), and the instances it
    // lists before making sprites. It reads only the inputs generate reads first at the time; of the rest only the
    // seed's time stretch, and a greater stretch never counts less. The bound's refusal or a host error is returned.
    virtual int countSprites(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                             SpriteSeed seed, FrameSpriteCount& count);
    // Whether countSprites counts the same at every time: nothing it reads varies (the base reads nothing).
    virtual bool countsAlikeOverTime() const;

    // Binds parameter `index` of the element effect to target (T = int, double, bool, float,
    // Vector2<double>, Color<float>); the stream joins `streams` only when it is animated.
    template <typename T>
    int addStream(StreamList& streams, int index, T& target, typename Stream<T>::ConvertFunc converter);

protected:
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Orvane::Vector2<double> layerCentre;  // subclasses make positions relative to it
    std::shared_ptr<Orvane::EffectHandle> effectHandle;
};

extern template int SpriteGenerator::addStream<int>(StreamList&, int, int&, Stream<int>::ConvertFunc);
extern template int SpriteGenerator::addStream<double>(StreamList&, int, double&, Stream<double>::ConvertFunc);
extern template int SpriteGenerator::addStream<bool>(StreamList&, int, bool&, Stream<bool>::ConvertFunc);
extern template int SpriteGenerator::addStream<float>(StreamList&, int, float&, Stream<float>::ConvertFunc);
extern template int SpriteGenerator::addStream<Orvane::Vector2<double>>(StreamList&, int, Orvane::Vector2<double>&,
                                                                        Stream<Orvane::Vector2<double>>::ConvertFunc);
extern template int SpriteGenerator::addStream<Orvane::Color<float>>(StreamList&, int, Orvane::Color<float>&,
                                                                     Stream<Orvane::Color<float>>::ConvertFunc);

}  // namespace Common
