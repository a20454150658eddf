// The base of the shape atoms (Line .. Layer). It reads what every shape atom effect holds in
// the same places ("Molecule ID", "Repeater Type", "On", "New Group", the wipe and Settings
// groups), and offers the steps with which every shape draw begins and ends, so each atom
// only computes its own shape:
//   refresh        "On" and the atom's streams at t; off or wiped away entirely: no draw
//   startBlock     threadCount, blendIndex
//   placePoint / placeTexturePoint, placeLength / placeTextureLength   positions and sizes
//   instanceColors / instanceFill                                       colours
//   instanceOpacity, mirrorAngle, setFlips                              opacity and angles
//   execute        the drawer call
// A drawer block is a member of its atom and is refilled by every draw; fields a draw path
// does not write keep their previous values.
#pragma once

#include <functional>
#include <memory>

#include "Atom/Atom.h"
#include "WipeParameters.h"
#include "orvane/bpc.h"
#include "orvane/color.h"

namespace Common {

// A flat drawer of a block type and its perspective (Texture Z) twin, as an atom calls them.
// An atom keeps its drawers in a small table so that tests can substitute recording ones.
template <typename Block>
using FlatDrawerCall = std::function<int(PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef* input,
                                         PF_LayerDef* output, Block*)>;
template <typename Block>
using TextureDrawerCall = std::function<int(PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef* input,
                                            PF_LayerDef* output, Block*, const StaticParameters&)>;

class ShapeAtom : public Atom {
public:
    // The values of the effect's "Settings" group.
    struct FillStrokeSettingsParameters {
        float blendWithFill = 0.0f;    // weight of the instance colour in the fill colour
        float blendWithStroke = 0.0f;  // ... in the stroke colour
        bool applyHlsFill = false;
        bool applyHlsStroke = false;
    };

    ShapeAtom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect);
    ~ShapeAtom() override;

    // Reads "Molecule ID" and "Repeater Type" once (0-based), binds "On" at onIndex and reads
    // "New Group" (onIndex + 1) once. Every shape atom's init starts with it.
    int initShape(int moleculeIdIndex, int repeaterTypeIndex, int onIndex);
    // Binds the 12 wipe parameters first .. first + 11 into wipe.
    int addWipeStreams(StreamList& streams, int first, WipeParameters& wipe);
    // Binds the four Settings rows first .. first + 3 into settings.
    int addSettingsStreams(StreamList& streams, int first, FillStrokeSettingsParameters& settings);
    // Refreshes the "On" stream at t.
    int updateShape(double t);
    // Lays the instance colour over fill and stroke by the Settings weights and shifts them
    // in HLS where the Settings say so; both come out with alpha 1.
    void applyColor(Orvane::Color<float>& fill, Orvane::Color<float>& stroke, const DynamicParameters& dp,
                    const FillStrokeSettingsParameters& settings) const;

    bool on = false;  // "On"
    StreamList shapeStreams;

protected:
    // Refreshes "On" and then streams at t. visible is false when the atom is off or its wipe
    // completion is above 0.9999999; the caller then returns the code without drawing.
    int refresh(double t, StreamList& streams, const WipeParameters& wipe, bool& visible);

    template <typename Block>
    static void startBlock(Block& block, const StaticParameters& sp) {
        block.threadCount = sp.threadCount;
        block.blendIndex = sp.blendIndex;
    }

    // A point parameter (layer pixels) in output pixels: m applied to the point scaled by the
    // downsample factors, minus the output origin.
    static Orvane::Vector2<double> placePoint(const Orvane::Vector2<double>& p, const Orvane::Matrix3<double>& m,
                                              const StaticParameters& sp);
    // The same point for the perspective drawers: layer pixels relative to the layer centre.
    static Orvane::Vector2<double> placeTexturePoint(const Orvane::Vector2<double>& p,
                                                     const Orvane::Matrix3<double>& m, const StaticParameters& sp);
    // A length parameter (pixels) times k (the atom's "Scale" x the instance's graphic
    // scale), and on the flat path the horizontal downsample factor.
    static double placeLength(double length, double k, const StaticParameters& sp) {
        return length * sp.downsample.x * k;
    }
    static double placeTextureLength(double length, double k) { return length * k; }

    // The block's fill and stroke colours: the instance colour as it is in Z-depth mode,
    // otherwise the atom's own colours through applyColor and, with shading, lit.
    void instanceColors(Orvane::Color<float>& fill, Orvane::Color<float>& stroke, const Orvane::Color<float>& ownFill,
                        const Orvane::Color<float>& ownStroke, const DynamicParameters& dp,
                        const FillStrokeSettingsParameters& settings, const StaticParameters& sp) const;
    // The fill half of instanceColors, for the atoms that draw in one colour.
    Orvane::Color<float> instanceFill(const Orvane::Color<float>& ownFill, const DynamicParameters& dp,
                                      const FillStrokeSettingsParameters& settings, const StaticParameters& sp) const;

    // The block opacity from the atom's opacity and the instance's: clamped to [0, 1]; false
    // when nothing shows (below 1e-6, negative, or not a number).
    static bool instanceOpacity(double own, const TransformParameters& tp, double& blockOpacity);

    // A start angle (radians) mirrored by the signs of the instance's scales: a scale that is
    // not above 0 mirrors, so a zero scale mirrors too, though it sets no flip flag.
    static void mirrorAngle(double& angle, const TransformParameters& tp);
    // The same, and with exactly one axis mirrored the alignment (a start fraction) becomes
    // 1 - alignment.
    static void mirrorAngle(double& angle, double& alignment, const TransformParameters& tp);
    // The flip flags: an instance scale below 0.
    template <typename Block>
    static void setFlips(Block& block, const TransformParameters& tp) {
        block.flipX = tp.scaleX < 0;
        block.flipY = tp.scaleY < 0;
    }

    // The drawer call that ends every draw; a drawer that is not there draws nothing.
    template <typename Block>
    int execute(const FlatDrawerCall<Block>& drawer, Block& block, const StaticParameters& sp) {
        return drawer ? drawer(inData, suites, sp.bpc, nullptr, sp.output, &block) : A_Err_NONE;
    }
    template <typename Block>
    int execute(const TextureDrawerCall<Block>& drawer, Block& block, const StaticParameters& sp) {
        return drawer ? drawer(inData, suites, sp.bpc, nullptr, sp.output, &block, sp) : A_Err_NONE;
    }

    // One colour with alpha 1, the instance colour laid over it with weight blend x its
    // alpha, then shifted in HLS when asked.
    static Orvane::Color<float> blendInstanceColor(Orvane::Color<float> own, const DynamicParameters& dp,
                                                   float blend, bool applyHls);

private:
    static void light(Orvane::Color<float>& color, const DynamicParameters& dp);
};

// The form an atom with a Normal (type 1) and a Faded (type 2) form draws: flat, or in the
// sprite's plane when the render carries one; any other type draws nothing.
template <typename TypedAtom>
int drawOfType(TypedAtom& atom, int type, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
               const DynamicParameters& dp, const StaticParameters& sp) {
    const bool texture = sp.spriteStaticParameters != nullptr;
    switch (type) {
        case 1: return texture ? atom.drawNormalTexture(m, tp, dp, sp) : atom.drawNormal(m, tp, dp, sp);
        case 2: return texture ? atom.drawFadedTexture(m, tp, dp, sp) : atom.drawFaded(m, tp, dp, sp);
        default: return A_Err_NONE;
    }
}

}  // namespace Common
