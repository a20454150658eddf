// The eleven source shapes of the Molecule Exploder, one per "Exploder Type" item. Each
// binds the inputs of the exploder block it reads and places sprite i of a batch; the base
// runs the rest of the pipeline. Sizes are the block's "Width", "Height" and "Depth" (halved
// where a shape keeps half-axes); the numbers of "Use Number" are at least 1.
#pragma once

#include "orvane/world/world.h"
#include "Sprite/Exploder.h"
#include "Sprite/ShapeCells.h"

namespace Common {

// Every sprite at the exploder's origin.
class PointExploder : public Exploder {
public:
    using Exploder::Exploder;

protected:
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;
};

// Along the vector (W, H, D) of the frame; the alignments put part of it before the origin.
class LineExploder : public Exploder {
public:
    using Exploder::Exploder;

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    bool useNumber_ = false;
    int count_ = 0;
    Orvane::Vector3<double> size_;       // W, H, D
    Orvane::Vector3<double> alignment_;  // fractions
    bool autoOrient_ = false;
};

// The W x H rectangle of the frame's x-y plane, odd rows of the grid shifted by the offset.
class PlaneExploder : public Exploder {
public:
    using Exploder::Exploder;

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0;
    double width_ = 0.0, height_ = 0.0;
    double offset_ = 0.0;  // of a column spacing
    bool autoOrient_ = false;
};

// Inside (Disk) or on (Ring) the ellipse of half-axes W, H in the frame's x-y plane.
class DiskExploder : public Exploder {
public:
    DiskExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                 std::shared_ptr<Orvane::EffectHandle> effect, int base, bool outlineOnly = false);

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    const bool outlineOnly_;
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0;  // rings (angles for the Ring), spokes
    double halfWidth_ = 0.0, halfHeight_ = 0.0;
    double offset_ = 0.0;  // of a spoke, on odd rings
    bool autoRotate_ = false;
    bool autoOrient_ = false;
};

class RingExploder : public DiskExploder {
public:
    RingExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                 std::shared_ptr<Orvane::EffectHandle> effect, int base)
        : DiskExploder(pluginId, inData, suites, layerCentre, std::move(effect), base, true) {}
};

// Inside the W x H x D box centred on the origin, odd rows shifted by the offset.
class CuboidExploder : public Exploder {
public:
    using Exploder::Exploder;

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0, countZ_ = 0;
    Orvane::Vector3<double> size_;  // W, H, D
    double offset_ = 0.0;
    bool autoOrient_ = false;
};

// Inside (Sphere) or on (Sphere(Surface)) the ellipsoid of half-axes W, H, D.
class SphereExploder : public Exploder {
public:
    SphereExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                   std::shared_ptr<Orvane::EffectHandle> effect, int base, bool surfaceOnly = false);

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    const bool surfaceOnly_;
    bool useNumber_ = false;
    int shells_ = 0, meridians_ = 0, bands_ = 0;
    Orvane::Vector3<double> halfAxes_;
    bool autoOrient_ = false;
};

class SphereSurfaceExploder : public SphereExploder {
public:
    SphereSurfaceExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                          Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int base)
        : SphereExploder(pluginId, inData, suites, layerCentre, std::move(effect), base, true) {}
};

// Along one mask path (Path) or the outlines of one text layer (Text Layer) of the Molecules
// effect, moved by the path transform and centred on the exploder.
class PathExploder : public Exploder {
public:
    PathExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                 std::shared_ptr<Orvane::EffectHandle> effect, int base, bool textLayer = false);

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    const bool textLayer_;
    PF_InData* inData_;
    bool useNumber_ = false;
    int slot_ = 0;
    Orvane::Vector2<double> anchor_, position_;
    double scale_ = 0.0;
    double angle_ = 0.0;  // radians
    int count_ = 0;
    bool autoRotate_ = false;
    bool autoOrient_ = false;
};

class TextLayerExploder : public PathExploder {
public:
    TextLayerExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                      Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int base)
        : PathExploder(pluginId, inData, suites, layerCentre, std::move(effect), base, true) {}
};

// On a rectangle of another layer's size, each sprite scaled, faded and coloured by the
// layer's pixel under it.
class LayerExploder : public Exploder {
public:
    LayerExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                  std::shared_ptr<Orvane::EffectHandle> effect, int base);

protected:
    int initExploder() override;
    int generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                         std::vector<SpriteSeedWithM>& out) override;

private:
    // The layer time of the call, or false when the layer gives no sprites.
    int layerTime(double t, const StaticParameters& statics, bool& valid, double& time) const;

    PF_InData* inData_;
    AEGP_SuiteHandler& suites_;
    int slot_ = 0;
    bool freeze_ = false;
    double stretch_ = 0.0, timeOffset_ = 0.0, timeFraction_ = 0.0;
    double layerScale_ = 0.0;
    bool scaleMapOn_ = false;
    int scaleChannel_ = 0;
    double scaleMap_ = 0.0, scaleMapOffset_ = 0.0;
    bool graphicScalingOnly_ = false;
    bool opacityMapOn_ = false;
    int opacityChannel_ = 0;
    double opacityMap_ = 0.0, opacityMapOffset_ = 0.0;
    bool colorMapOn_ = false;
    float colorMapOpacity_ = 0.0f;
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0;
    bool autoOrient_ = false;
    int cachedSlot_ = -1;
    double cachedTime_ = 0.0;
    std::shared_ptr<Orvane::World> image_;
};

}  // namespace Common
