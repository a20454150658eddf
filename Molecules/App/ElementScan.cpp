// The element scan: the effect stacks of the molecule layers and of the effect's own
// layer become molecules, and the layer, path, text-layer and map slots of the static
// record are filled. Elements are recognised by installed key, never by name.
#include <cmath>
#include <cstdint>
#include <limits>

#include "App/App.h"
#include "Common/MoleculesParams.h"
#include "OrvaneTime.h"
#include "aegp_effect_suites.h"
#include "aegp_layer_suite.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

using namespace Molecules;

// Element kinds by their "Atom Type" position minus one.
constexpr int kKindRepeater = 12;
constexpr int kKindTransform = 13;
// Every kind at or past this one is a sprite element, tested with >= in scanElement.
constexpr int kKindFirstSpriteElement = ElementKind::kFirstLeafGenerator;  // and every kind after it
constexpr int kElementMoleculeIdParam = 1;
// On a Repeater, parameter 2 is its type popup.
constexpr int kRepeaterTypeParam = 2;
// Bit 1 of an effect's flags marks it as switched on.
constexpr int kEffectActiveFlag = 1;

// A popup read as a double, minus one and truncated toward zero; -1 for what no slot or
// type can be (not finite, out of the int range).
int zeroBasedOf(double popupValue) {
    const double v = popupValue - 1.0;
    // The test is written negated so that NaN fails it too and gives -1. For example, item 3.0
    // gives 2, item 1.0 gives 0 and item 0.0 gives -1.
    if (!(std::fabs(v) < double(std::numeric_limits<int>::max()))) return -1;
    return static_cast<int>(v);
}

// numerator x size / denominator in integers; no factor without a denominator.
int downsampled(int size, const PF_RationalScale& scale) {
    if (!scale.den) return size;
    // The product is taken in 64 bits so that num × size cannot overflow int; 1920 at 1/2 gives
    // 960.
    return static_cast<int>(std::int64_t(scale.num) * size / std::int64_t(scale.den));
}

}  // namespace

App::KindMap App::kindMapOf(const GlobalCommonData* globalData) {
    App::KindMap kinds;
    // Without globals nothing is recognised, so every element is ignored.
    if (!globalData) return kinds;
    // Ascending, so of two kinds sharing a key the higher wins; key 0 is no installed effect.
    for (int kind = 0; kind < kElementTypeCount; ++kind) {
        if (globalData->installedKeys[kind] != 0) kinds[globalData->installedKeys[kind]] = kind;
    }
    return kinds;
}

// Molecule layer slots are scanned in slot order, then the effect's own layer. Atoms are appended,
// so this order becomes the order of each molecule's groups.
int App::scanEffects(int moleculeFilter, bool activeOnly) {
    const KindMap kinds = kindMapOf(globalData_);
    int err = 0;
    for (int k = 0; !err && k < kSlotCount; ++k) {
        int layerId = 0;
        err = Orvane::getEffectValue<int>(pluginId_, in_data_, suites_, effect_.get(),
                                          parameterIndexOf(kValueMoleculeLayer1 + k), now(),
                                          AEGP_LTimeMode_LayerTime, false, &layerId);
        // A zero ID is an empty slot. Continuing with an error set ends the loop through its
        // condition.
        if (err || layerId == 0) continue;
        AEGP_LayerH layer = nullptr;
        err = suites_.LayerSuite13()->AEGP_GetLayerFromLayerID(comp_, layerId, &layer);
        // An ID that names no layer is skipped without an error.
        if (!err && layer) err = scanLayerEffects(layer, kinds, moleculeFilter, activeOnly);
    }
    if (!err) err = scanLayerEffects(layer_, kinds, moleculeFilter, activeOnly);
    return err;
}

int App::scanLayerEffects(AEGP_LayerH layer, const KindMap& kinds, int moleculeFilter, bool activeOnly) {
    int width = 0, height = 0;
    int err = getLayerSize(layer, width, height);
    if (err) return err;
    // Elements get the centre in that layer's pixels; 1920×1080 gives (960, 540).
    const Orvane::Vector2<double> layerCentre(width * 0.5, height * 0.5);

    A_long count = 0;
    err = suites_.EffectSuite3()->AEGP_GetLayerNumEffects(layer, &count);
    // Effects are read in stack index order, and the first error stops the scan.
    for (A_long i = 0; !err && i < count; ++i) {
        auto effect = std::make_shared<Orvane::EffectHandle>(pluginId_, in_data_, suites_);
        err = effect->init(layer, i);
        if (!err && activeOnly) {
            int flags = 0;
            err = effect->getEffectFlags(flags);
            // A switched-off effect is skipped without an error.
            if (!err && !(flags & kEffectActiveFlag)) continue;
        }
        int key = 0;
        if (!err) err = effect->getKey(key);
        if (err) break;
        const auto kind = kinds.find(key);
        // Effects whose key matches no installed kind, such as other plug-ins, are ignored.
        if (kind != kinds.end()) err = scanElement(kind->second, layerCentre, effect, moleculeFilter);
    }
    return err;
}

int App::scanElement(int kind, Orvane::Vector2<double> layerCentre,
                     const std::shared_ptr<Orvane::EffectHandle>& effect, int moleculeFilter) {
    // A filter of -1 lets every molecule through.
    const auto passes = [moleculeFilter](int index) { return moleculeFilter == -1 || moleculeFilter == index; };
    if (kind == kKindRepeater || kind == kKindTransform) {
        // The molecule filter comes before anything else of the element is read.
        int index = -1;
        int err = readPopupIndex(effect, kElementMoleculeIdParam, index);
        if (err || !passes(index)) return err;
        Molecule* molecule = moleculeAt(index);
        // An index with no molecule drops the element without an error.
        if (!molecule) return 0;
        if (kind == kKindTransform) return molecule->addTransform(effect);
        int repeaterType = -1;
        // Only a Repeater reads the type popup.
        err = readPopupIndex(effect, kRepeaterTypeParam, repeaterType);
        return err ? err : molecule->addRepeater(layerCentre, repeaterType, effect);
    }
    // Generators and effectors take part only in the sprite modes.
    if (kind >= kKindFirstSpriteElement) {
        return spriteMode_ ? scanSpriteElement(kind, {pluginId_, in_data_, suites_, layerCentre, effect}) : 0;
    }

    // Atoms of every molecule are built; the filter applies to the molecule index they read.
    std::shared_ptr<Atom> atom;
    const int err = createAtom(layerCentre, effect, kind, atom);
    // A null atom, or one whose molecule fails the filter, is dropped without an error.
    if (err || !atom || !passes(atom->moleculeIndex)) return err;
    // The index is read before the call, because within that call atom is moved into the
    // parameter, and argument order is unspecified.
    const int moleculeIndex = atom->moleculeIndex;
    return addAtom(moleculeIndex, std::move(atom));
}

int App::readPopupIndex(const std::shared_ptr<Orvane::EffectHandle>& effect, int parameterIndex, int& index) {
    double value = 0.0;
    const int err = Orvane::getEffectValue<double>(pluginId_, in_data_, suites_, effect->get(), parameterIndex, now(),
                                                   AEGP_LTimeMode_LayerTime, false, &value);
    // On an error the index is -1; otherwise item 3 gives molecule 2.
    index = err ? -1 : zeroBasedOf(value);
    return err;
}

int App::addAtom(int moleculeIndex, std::shared_ptr<Atom> atom) {
    // An out-of-range index drops the atom silently and returns no error.
    if (moleculeIndex < 0 || moleculeIndex >= kMoleculeCount) return 0;
    std::shared_ptr<Molecule>& slot = molecules_[moleculeIndex];
    if (!slot) {
        // The molecule is made on its first atom, and hasAtoms_ is set with it; draw skips the
        // mode's procedure unless it is set.
        hasAtoms_ = true;
        slot = std::make_shared<Molecule>(pluginId_, in_data_, suites_, moleculeIndex);
    }
    return slot->addAtom(std::move(atom));
}

int App::addRepeater(Orvane::Vector2<double> layerCentre, int moleculeIndex, int repeaterType,
                     std::shared_ptr<Orvane::EffectHandle> effect) {
    Molecule* molecule = moleculeAt(moleculeIndex);
    // An index with no molecule drops the Repeater without an error.
    return molecule ? molecule->addRepeater(layerCentre, repeaterType, std::move(effect)) : 0;
}

int App::addTransform(int moleculeIndex, std::shared_ptr<Orvane::EffectHandle> effect) {
    Molecule* molecule = moleculeAt(moleculeIndex);
    // An index with no molecule drops the Transform without an error.
    return molecule ? molecule->addTransform(std::move(effect)) : 0;
}

int App::scanLayers(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& layers) {
    // Layer slots and map slots are read in the same way.
    return scanLayerSlots(firstParameterIndex, layers);
}

int App::scanMapLayers(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& maps) {
    return scanLayerSlots(firstParameterIndex, maps);
}

int App::scanLayerSlots(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& slots) {
    int err = 0;
    for (int k = 0; k < kSlotCount; ++k) {
        // Each slot is reset first, so values from an earlier scan never remain. After an error at
        // slot 3, slots 3 to 9 stay reset and are marked not valid, while slots 0 to 2 keep what
        // was read.
        slots[k] = StaticParameters::Layer();
        if (!err) err = readLayerSlot(firstParameterIndex + k, slots[k]);
        if (err) slots[k].valid = false;
    }
    return err;
}

int App::readLayerSlot(int parameterIndex, StaticParameters::Layer& slot) {
    int layerId = 0;
    int err = Orvane::getEffectValue<int>(pluginId_, in_data_, suites_, effect_.get(), parameterIndex, now(),
                                          AEGP_LTimeMode_LayerTime, false, &layerId);
    // A zero ID is an empty slot and not an error.
    if (err || layerId == 0) return err;
    AEGP_LayerH layer = nullptr;
    err = suites_.LayerSuite13()->AEGP_GetLayerFromLayerID(comp_, layerId, &layer);
    // An identifier that names no layer leaves the slot empty.
    if (err || !layer) return err;
    // The slot is marked valid before its times are read; if a later call fails, scanLayerSlots
    // clears the flag again.
    slot.valid = true;
    A_Time inPoint{0, 1}, duration{0, 1};
    if (!err) err = suites_.LayerSuite13()->AEGP_GetLayerInPoint(layer, AEGP_LTimeMode_CompTime, &inPoint);
    if (!err) err = suites_.LayerSuite13()->AEGP_GetLayerDuration(layer, AEGP_LTimeMode_CompTime, &duration);
    if (err) return err;
    slot.inPoint = Time::secondsOf(inPoint);
    slot.duration = Time::secondsOf(duration);
    // For example, in point 5 with duration -3 becomes in point 2 with duration 3.
    if (slot.duration < 0.0) {
        // A reversed layer: its in point is the later end.
        slot.inPoint += slot.duration;
        slot.duration = -slot.duration;
    }
    int width = 0, height = 0;
    err = getLayerSize(layer, width, height);
    if (err) return err;
    // Sizes follow the render's downsampling: 1000 at 1/4 gives 250.
    slot.width = downsampled(width, in_data_->downsample_x);
    slot.height = downsampled(height, in_data_->downsample_y);
    return 0;
}

int App::scanPaths(int firstParameterIndex, std::array<std::unique_ptr<Mask>, 10>& paths) {
    for (int k = 0; k < kSlotCount; ++k) {
        int maskId = 0;
        int err = Orvane::getEffectValue<int>(pluginId_, in_data_, suites_, effect_.get(), firstParameterIndex + k,
                                              now(), AEGP_LTimeMode_LayerTime, false, &maskId);
        // A zero mask ID leaves the slot untouched. The first error returns at once, leaving later
        // slots as they were.
        if (!err && maskId != 0) err = Mask::create(pluginId_, in_data_, suites_, unsigned(maskId), paths[k]);
        if (err) return err;
    }
    return 0;
}

int App::scanTextLayers(int firstParameterIndex, std::array<std::unique_ptr<TextLayer>, 10>& textLayers) {
    const A_Time layerTime = Time::toHostTime(moleculeTime_);
    A_Time compTime{0, 1};
    // The molecule time is changed to composition time once, and every text layer is set up at
    // that time.
    int err = suites_.LayerSuite13()->AEGP_ConvertLayerToCompTime(layer_, &layerTime, &compTime);
    for (int k = 0; !err && k < kSlotCount; ++k) {
        int layerId = 0;
        err = Orvane::getEffectValue<int>(pluginId_, in_data_, suites_, effect_.get(), firstParameterIndex + k, now(),
                                          AEGP_LTimeMode_LayerTime, false, &layerId);
        if (err || layerId == 0) continue;
        AEGP_LayerH layer = nullptr;
        err = suites_.LayerSuite13()->AEGP_GetLayerFromLayerID(comp_, layerId, &layer);
        AEGP_ObjectType type = AEGP_ObjectType_NONE;
        if (!err && layer) err = suites_.LayerSuite13()->AEGP_GetLayerObjectType(layer, &type);
        // A slot with no layer, or with a layer that is not text, is skipped. A lookup error ends
        // the loop through its condition.
        if (err || !layer || type != AEGP_ObjectType_TEXT) continue;
        textLayers[k] = std::make_unique<TextLayer>(pluginId_, in_data_, suites_, layer);
        err = textLayers[k]->init(compTime);
    }
    return err;
}

}  // namespace Common
