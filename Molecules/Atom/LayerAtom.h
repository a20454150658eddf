// The Layer atom: the image of one of the layers the Molecules effect names in its "Layer"
// slots, taken at a source time from the atom's local time (stretched and offset, or frozen
// at a share of the source's duration), placed with a size, scale and rotation and drawn
// with an HLS shift, a tint or a flat fill; flat or on its sprite's plane. The last image
// fetched is kept while the slot and the time stay the same.
#pragma once

#include <memory>

#include "Atom/ShapeAtom.h"
#include "Drawer/LayerDrawer.h"
#include "orvane/world/world.h"

namespace LayerAtom {

using Block = Drawer::LayerDrawerParameters;

// The layer drawers take the source image as their input world.
using FlatDrawer = std::function<int(PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef* source,
                                     PF_LayerDef* output, Block*)>;
using TextureDrawer = std::function<int(PF_InData*, AEGP_SuiteHandler&, Orvane::Bpc, PF_LayerDef* source,
                                        PF_LayerDef* output, Block*, const Common::StaticParameters&)>;

struct Drawers {
    FlatDrawer flat;
    TextureDrawer texture;

    // The layer drawers of the suite.
    static Drawers standard();
};

class Atom : public Common::ShapeAtom {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = Drawers::standard());
    ~Atom() override;

    // "Freeze Frame" is read once here and chooses the time rule for the atom's life.
    int init() override;
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters& sp) override;
    // Whether the placed image can overlap the output; the flat path asks before fetching.
    bool doDraw(const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                const Common::StaticParameters& sp) const;

    bool freezeFrame = false;
    int layerIndex = 0;        // 0..9, the render's layer slot
    double stretch = 0.0;      // fraction; without Freeze Frame
    double timeOffset = 0.0;   // seconds; without Freeze Frame
    double timePercent = 0.0;  // share of the source's duration; with Freeze Frame
    Orvane::Vector2<double> position;  // layer pixels
    double size = 0.0;                 // drawn width of the source at scale 1, pixels
    double scale = 0.0;                // fraction
    double rotation = 0.0;             // radians
    double opacity = 0.0;              // fraction
    int colorMode = 0;                 // 1 HLS, 2 Tint, 3 Fill
    float hue = 0.0f;                  // degrees
    float lightness = 0.0f;            // factor
    float saturation = 0.0f;           // factor
    Orvane::Color<float> color;
    float blendWithColor = 0.0f;
    bool applyHlsToColor = false;
    Common::StreamList streams;
    int cachedLayerIndex = -1;  // slot of the held image; -1 before the first fetch
    double cachedTime = 0.0;    // the held image's time, in the Molecules layer's time
    Orvane::Rect<int> region;   // the held image's visible pixels
    Orvane::WorldPtr world;     // the held image, checked in when replaced or released
    Block parameters;

private:
    int drawOn(double t, bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
               const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    // The source time in composition seconds; false when the stretch leaves none.
    bool sourceTime(double t, const Common::StaticParameters::Layer& slot, double& seconds) const;
    // The image at the layer time lt, fetched unless already held. converted is the time
    // conversion's code: a new image needs it to have succeeded.
    int fetch(int converted, double lt, const Common::StaticParameters& sp);
    void applyColorMode(const Common::DynamicParameters& dp, const Common::StaticParameters& sp);

    Drawers drawers_;
};

}  // namespace LayerAtom
