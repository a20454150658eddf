// The three records that carry one command's render inputs from the application object to
// every molecule, atom, generator, effector and layout:
//   TransformParameters and DynamicParameters travel by value and each instance (sprite,
//   transform element, repeater copy) folds its own values into its copy, so nothing flows
//   back to siblings; StaticParameters is one per application object, passed by const&.
// A new record is all zero (identity centre matrix, empty slots); the application object
// fills the rest before anything reads it.
//
// The atom pages use other names for StaticParameters fields; they map onto these:
//   outputOrigin -> origin, renderCenter -> downsampledCentre, layerParameterIndex ->
//   layerParamBase, effectLayer -> layer, texture -> spriteStaticParameters.
// The drawer pages' names: perspectiveAmount -> perspective, downsampleX/downsampleY ->
//   downsample.x/.y, worldOrigin -> origin, texture -> spriteStaticParameters.get()
//   (see SpriteStaticParameters.h for the fields of that record).
#pragma once

#include <array>
#include <memory>

#include "Common/FrameTables.h"
#include "Common/SpriteStaticParameters.h"
#include "OrvaneAllMasks.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "aegp_suites.h"
#include "orvane/bpc.h"
#include "orvane/color.h"
#include "orvane/matrix.h"
#include "orvane/utility/abort_budget.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

// Transform of one drawn instance; its position travels in the matrix passed beside it.
struct TransformParameters {
    double scaleX = 0.0;        // negative mirrors
    double scaleY = 0.0;        // negative mirrors
    double graphicScale = 0.0;  // factor on sizes and stroke widths
    double rotation = 0.0;      // radians
    double opacity = 0.0;       // 0..1
};

// Colour of one drawn instance.
struct DynamicParameters {
    Orvane::Color<float> hls;    // red: hue shift in degrees, green: lightness factor, blue: saturation factor
    Orvane::Color<float> color;  // tint in 0..1; alpha is the tint's strength
    Orvane::Color<float> light;  // shading multipliers for red, green, blue; read only with shading on
    int seed = 0;                // added to the atoms' random seeds
};

struct StaticParameters {
    // One layer slot ("Layer 1".."Layer 10", "Map 1".."Map 10").
    struct Layer {
        bool valid = false;     // the parameter names a layer
        double inPoint = 0.0;   // composition seconds
        double duration = 0.0;  // seconds, never negative
        int width = 0;          // source size times the downsample factor of its axis
        int height = 0;
    };

    bool shading = false;
    bool zDepth = false;  // atoms then take DynamicParameters.color as fill and stroke colour
    double scale = 0.0;   // "Scale" as a fraction; may be negative (drawers use its magnitude)
    double perspective = 0.0;
    Orvane::Vector2<double> downsample;  // atoms multiply local positions and sizes by it
    int threadCount = 0;
    Orvane::Vector2<double> layerCentre;        // half the layer's size, full-resolution pixels
    Orvane::Vector2<double> downsampledCentre;  // layerCentre times downsample, per axis
    Orvane::Matrix3<double> centreMatrix;       // translation by minus downsampledCentre
    int blendIndex = 0;                         // 0..16 into the drawers' blend table
    int order = 0;  // 1 reverses the draw order of molecules, effectors and children
    AEGP_LayerH layer = nullptr;
    AEGP_CompH comp = nullptr;
    int layerParamBase = 0;  // parameter index of "Layer 1"; slot k is base + k
    std::array<Layer, 10> layers{};
    std::array<std::unique_ptr<Mask>, 10> paths{};          // empty where "Path k" names no mask
    std::unique_ptr<AllMasks> allMasks;                     // empty when the layer has no masks
    std::array<std::unique_ptr<TextLayer>, 10> textLayers{};  // empty unless the slot names a text layer
    int mapParamBase = 0;  // parameter index of "Map 1"; sprite modes only
    std::array<Layer, 10> maps{};
    std::array<bool, 10> moleculePresent{};
    // Whether molecule id (0-based) has an atom in this render; false outside 0..9.
    bool hasMolecule(int id) const {
        return id >= 0 && id < int(moleculePresent.size()) && moleculePresent[std::size_t(id)];
    }
    Orvane::Bpc bpc = Orvane::Bpc::Bits8;
    Orvane::Vector2<double> origin;  // output world origin; atoms subtract it from drawn positions
    PF_LayerDef* output = nullptr;
    std::unique_ptr<SpriteStaticParameters> spriteStaticParameters;  // Texture Z only
    // The work since the command last asked the host whether the user cancelled, shared by every long loop of the
    // command; the one value that changes while the record is passed by const&.
    mutable Orvane::AbortBudget abortBudget;
    // What the atom repeaters' Random orders' tables hold of the frame's bound; none: not counted. Shared, for a
    // table counts until its last holder lets go of it.
    std::shared_ptr<FrameTables> frameTables;
};

}  // namespace Common
