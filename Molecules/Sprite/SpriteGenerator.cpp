/*
 * Supplies the default behaviour of the generator base. The constructor stores the host handles
 * that subclasses share. Each virtual hook does nothing and succeeds: init binds nothing, bake
 * makes no layers and countSprites adds nothing. countsSprites reports that such a count tells
 * nothing, and countsAlikeOverTime holds because nothing is read. addStream passes the effect
 * reference to bindStream. It is instantiated here for the six types the header declares extern,
 * so other files link against these copies.
 */
#include "Sprite/SpriteGenerator.h"

#include <utility>

namespace Common {

SpriteGenerator::SpriteGenerator(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                                 Orvane::Vector2<double> layerCentre_,
                                 std::shared_ptr<Orvane::EffectHandle> effectHandle_)
    : pluginId(pluginId_),
      inData(inData_),
      suites(suites_),
      layerCentre(layerCentre_),
      effectHandle(std::move(effectHandle_)) {}

// Defaulted here, out of line, so the virtual destructor is emitted with this file.
SpriteGenerator::~SpriteGenerator() = default;

int SpriteGenerator::init() { return A_Err_NONE; }

int SpriteGenerator::bake(double, const Orvane::Matrix4<double>&, const StaticParameters&, SpriteSeed,
                          const BakeStaticParameters&) {
    return A_Err_NONE;
}

// False: the empty count below is no bound a caller can rely on.
bool SpriteGenerator::countsSprites() const { return false; }

// True because the base reads no inputs, so nothing can differ between times.
bool SpriteGenerator::countsAlikeOverTime() const { return true; }

int SpriteGenerator::countSprites(double, const Orvane::Matrix4<double>&, const StaticParameters&, SpriteSeed,
                                  FrameSpriteCount&) {
    return A_Err_NONE;
}

template <typename T>
int SpriteGenerator::addStream(StreamList& streams, int index, T& target, typename Stream<T>::ConvertFunc converter) {
    // Without an effect the host refuses the stream, which the caller sees as an error.
    const AEGP_EffectRefH effect = effectHandle ? effectHandle->get() : nullptr;
    return bindStream<T>(pluginId, inData, suites, effect, streams, index, target, std::move(converter));
}

// These explicit instantiations must match the extern declarations in the header one for one, or
// callers of a missing type fail to link.
template int SpriteGenerator::addStream<int>(StreamList&, int, int&, Stream<int>::ConvertFunc);
template int SpriteGenerator::addStream<double>(StreamList&, int, double&, Stream<double>::ConvertFunc);
template int SpriteGenerator::addStream<bool>(StreamList&, int, bool&, Stream<bool>::ConvertFunc);
template int SpriteGenerator::addStream<float>(StreamList&, int, float&, Stream<float>::ConvertFunc);
template int SpriteGenerator::addStream<Orvane::Vector2<double>>(StreamList&, int, Orvane::Vector2<double>&,
                                                                 Stream<Orvane::Vector2<double>>::ConvertFunc);
template int SpriteGenerator::addStream<Orvane::Color<float>>(StreamList&, int, Orvane::Color<float>&,
                                                              Stream<Orvane::Color<float>>::ConvertFunc);

}  // namespace Common
