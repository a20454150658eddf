// The object that does one command of the Molecules effect: it scans the element effects
// into molecules, fills the render records and draws the frame. The smart render hand-off
// builds one with App::create and runs it with execute(); the bake builds one in command
// mode. Its constructor sets the process-wide time resolution of element streams and its
// destructor restores the default, so every command starts and ends at 1/30 s, infinite.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "App/Molecule.h"
#include "App/SpriteElementFactory.h"
#include "Atom/Atom.h"
#include "Common/RenderParameters.h"
#include "OrvaneGlobalData.h"
#include "orvane/matrix.h"
#include "orvane/plugin/app.h"
#include "orvane/plugin/parameter.h"
#include "orvane/vector.h"
#include "pf_extras.h"

namespace Common {

struct DepthView;

class App : public Orvane::Plugin::App {
public:
    // Installed effect key -> element kind ("Atom Type" position minus one).
    using KindMap = std::unordered_map<int, int>;
    static constexpr int kMoleculeCount = 10;

    // The kinds of the installed keys; of two kinds sharing a key the later wins.
    static KindMap kindMapOf(const GlobalCommonData* globalData);

    // The application object for a smart render of these rendering values (the 98 values
    // of the effect's rendering definitions, in value-number order); its class follows
    // "On" and "Mode". Without values every value reads as zero: a pass-through object.
    static std::unique_ptr<App> create(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data,
                                       PF_SmartRenderExtra* extra, const Orvane::Plugin::ParameterValue* values,
                                       bool flag);

    App(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra,
        const Orvane::Plugin::ParameterValue* values, bool flag);
    App(GlobalCommonData* globalData, PF_InData* in_data, PF_OutData* out_data, PF_UserChangedParamExtra* extra,
        const Orvane::Plugin::ParameterValue* values);
    ~App() override;

    // Fills the global matrix, the three records and the layer, path, text-layer and map
    // slots from the values; the first slot error, else 0.
    int prepareParameters();
    // The size of the layer's source; a layer without one (text, shape) has the
    // composition's size.
    int getLayerSize(AEGP_LayerH layer, int& width, int& height);

    // The element scan: molecule layers 1..10 and then the effect's own layer. moleculeFilter
    // is a molecule index or -1 for all.
    int scanEffects(int moleculeFilter, bool activeOnly);
    int scanLayerEffects(AEGP_LayerH layer, const KindMap& kinds, int moleculeFilter, bool activeOnly);
    int addAtom(int moleculeIndex, std::shared_ptr<Atom> atom);
    int addRepeater(Orvane::Vector2<double> layerCentre, int moleculeIndex, int repeaterType,
                    std::shared_ptr<Orvane::EffectHandle> effect);
    int addTransform(int moleculeIndex, std::shared_ptr<Orvane::EffectHandle> effect);
    int scanLayers(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& layers);
    int scanMapLayers(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& maps);
    int scanPaths(int firstParameterIndex, std::array<std::unique_ptr<Mask>, 10>& paths);
    int scanTextLayers(int firstParameterIndex, std::array<std::unique_ptr<TextLayer>, 10>& textLayers);

protected:
    // The bake of the current frame (value 97 names the kind); the popup goes back to its
    // question afterwards, and stays on the action when the bake fails.
    PF_Err command() override;
    PF_Err render() override;
    // The composition's size into compWidth_ and compHeight_.
    int readCompositionSize();
    // Every generator bakes the sprites of the molecule time; abort is asked after each.
    int bakeGenerators(int mode);
    // The mode's procedure: scan and draw, or pass through.
    virtual int renderApp() { return 0; }
    // Draws one sample at a composition time into StaticParameters.output.
    virtual int drawApp(A_Time /*compTime*/, double /*moleculeTime*/) { return 0; }
    // Builds the atom of an element kind on its effect (Common::Atom::create).
    virtual int createAtom(Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                           int kind, std::shared_ptr<Atom>& out);

    // One frame: records, one sample or the motion-blur average in a temporary world, then
    // compositing into the output.
    int draw();
    int drawMotionBlur(Orvane::WorldPtr& world);
    int drawNormal(Orvane::WorldPtr& world);

    // The command's values by value number.
    const Orvane::Plugin::ParameterUnionValue& valueOf(int number) const;
    int intValue(int number) const { return valueOf(number).integer; }
    bool boolValue(int number) const { return valueOf(number).boolean; }
    double realValue(int number) const { return valueOf(number).real; }
    // The parameter index of a value (how layer parameters are read).
    int parameterIndexOf(int number) const;
    // The command's time (a layer time).
    A_Time now() const { return A_Time{time_, timeScale_}; }
    // |v| through the host's maths table (the C library's without one).
    double hostFabs(double v) const;
    // The molecule of a slot; null for an empty slot or an index outside 0..9.
    Molecule* moleculeAt(int moleculeIndex) const;
    // The host's abort answer (0 without an abort callback).
    int pollAbort() const;

    // One sample of the sprite modes: every root generator under a root seed whose graphic
    // scale is rootGraphicScale, then every effector on the list; abort is asked after each,
    // and the move into the list and the effectors spend the abort budget per sprite.
    int generateSpriteList(double moleculeTime, double rootGraphicScale, std::vector<Sprite>& sprites);
    // Draws the sprites in list order, or from the end with "Order" Ascending, spending the
    // abort budget per sprite; the first error, the abort answer included, ends the loop.
    int drawSpriteList(const std::vector<Sprite>& sprites, const std::function<int(const Sprite&)>& drawOne);
    // The camera, lights and view values of a sample at a composition time; an orthographic
    // camera turns depth scaling off for the rest of the command.
    int readDepthView(A_Time compTime, DepthView& view);

    GlobalCommonData* globalData_;
    int compWidth_ = 0;
    int compHeight_ = 0;
    double moleculeTime_ = 0.0;
    bool hasAtoms_ = false;
    std::array<std::shared_ptr<Molecule>, kMoleculeCount> molecules_{};
    // The generator stack, bottom first; what remains after the scan are the root generators.
    std::vector<std::shared_ptr<SpriteGenerator>> generators_;
    // Sprite effectors in scan order; released before the generators.
    std::vector<std::unique_ptr<SpriteEffectorBase>> spriteEffectors_;
    bool shading_ = false;
    bool spriteMode_ = false;
    bool zDepth_ = false;
    Orvane::Matrix3<double> matrix_;
    TransformParameters transformParameters_;
    DynamicParameters dynamicParameters_;
    // Last member, so it is released first (texture data, text layers, masks, paths), then
    // the molecules.
    StaticParameters staticParameters_;

private:
    void setTimeResolution();
    int scanLayerSlots(int firstParameterIndex, std::array<StaticParameters::Layer, 10>& slots);
    int readLayerSlot(int parameterIndex, StaticParameters::Layer& slot);
    int scanElement(int kind, Orvane::Vector2<double> layerCentre, const std::shared_ptr<Orvane::EffectHandle>& effect,
                    int moleculeFilter);
    // Generators, wrapping generators and effectors; sprite modes only.
    int scanSpriteElement(int kind, const SpriteElementContext& context);
    // An element's popup at the command's time as a 0-based index (-1 when unreadable).
    int readPopupIndex(const std::shared_ptr<Orvane::EffectHandle>& effect, int parameterIndex, int& index);
    int composite(const Orvane::WorldPtr& world);
};

}  // namespace Common
