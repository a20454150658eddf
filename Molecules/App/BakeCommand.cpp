// The bake of the current frame: every generator on the stack makes bake-target layers
// for its sprites (light layers, or shape layers keyed through MoleculeControl, optionally
// read by expressions), then the bake popup goes back to its question. Effectors are
// built by the scan but not applied. The caller wraps the command in one undo group.
#include "App/App.h"
#include "Common/MoleculesParams.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

using namespace Molecules;

const std::u16string kDefaultPrefix = u"Instance";

// The text runs to its first zero unit, which the stored data always holds.
std::u16string prefixOf(const Orvane::TextDataUTF16::Data& data) {
    const Orvane::UTF16String text = data.text();
    return text.empty() ? kDefaultPrefix : std::u16string(text.begin(), text.end());
}

}  // namespace

PF_Err App::command() {
    const int mode = intValue(kValueBake);
    if (mode == kBakeNone) return PF_Err_NONE;
    if (spriteMode_) {
        if (const int err = bakeGenerators(mode)) return err;
    }
    Orvane::Stream<double> popup(pluginId_, in_data_, suites_);
    PF_Err err = popup.init(effect_.get(), parameterIndexOf(kValueBake));
    if (!err) err = popup.setValue(now(), AEGP_LTimeMode_LayerTime, double(kBakeNone));
    return err;
}

int App::bakeGenerators(int mode) {
    // Text and shape layers take the composition's size, which the scan may ask for.
    int err = readCompositionSize();
    if (!err) err = scanEffects(-1, boolValue(kValueActiveOnly));
    if (!err) err = prepareParameters();
    Orvane::TextDataUTF16::Data prefix{};
    if (!err) err = Orvane::TextDataUTF16::GetData(pluginId_, in_data_, suites_, effect_.get(), kParamPrefix, &prefix);
    if (err) return err;

    BakeStaticParameters bake;
    bake.mode = mode;
    bake.prefix = prefixOf(prefix);
    bake.timeOffset = (timeScale_ ? double(time_) / double(timeScale_) : 0.0) - moleculeTime_;
    // The root seed is neutral: a baked layer carries no graphic scale of the effect.
    const SpriteSeed root;
    const Orvane::Matrix4<double> identity;
    for (const auto& generator : generators_) {
        if ((err = generator->bake(moleculeTime_, identity, staticParameters_, root, bake))) return err;
        if ((err = pollAbort())) return err;
    }
    return 0;
}

}  // namespace Common
