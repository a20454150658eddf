// The ten shapes of the transporter block, one per " Type" item. Each binds the inputs it
// reads and places point i; sizes are the block's " Width", " Height" and " Depth" (halved
// where a shape keeps half-axes), fractions already divided by 100.
#pragma once

#include <utility>

#include "Sprite/Transporter.h"

namespace Common {

class Mask;
class TextLayer;

// Every point at the block's centre.
class PointTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;
};

// Along the vector (W, H, D) of the frame; the alignments put part of it before the centre.
class LineTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    bool useNumber_ = false;
    int count_ = 0;
    Orvane::Vector3<double> size_;       // W, H, D
    Orvane::Vector3<double> alignment_;  // fractions
};

// The W x H rectangle of the frame's x-y plane, odd rows of the grid shifted by the offset.
class PlaneTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0;
    double offset_ = 0.0;  // of a column spacing
    double width_ = 0.0, height_ = 0.0;
};

// Inside the ellipse of half-axes W, H in the frame's x-y plane, odd rings turned by the offset.
class DiskTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0;  // rings, spokes
    double offset_ = 0.0;          // of a spoke
    double halfWidth_ = 0.0, halfHeight_ = 0.0;
};

// On the ellipse of half-axes W, H in the frame's x-y plane.
class RingTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    bool useNumber_ = false;
    int count_ = 0;
    double halfWidth_ = 0.0, halfHeight_ = 0.0;
};

// Inside the W x H x D box centred on the block, odd rows shifted by the offset.
class CuboidTransporter : public Transporter {
public:
    using Transporter::Transporter;
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    bool useNumber_ = false;
    int countX_ = 0, countY_ = 0, countZ_ = 0;
    double offset_ = 0.0;
    Orvane::Vector3<double> size_;  // W, H, D
};

// Inside (Sphere) or on (Sphere(Surface)) the ellipsoid of half-axes W, H, D.
class SphereTransporter : public Transporter {
public:
    SphereTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                      std::shared_ptr<Orvane::EffectHandle> effect, int base, bool surfaceOnly = false);
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    int initTransporter() override;

private:
    const bool surfaceOnly_;
    bool useNumber_ = false;
    int shells_ = 0, meridians_ = 0, bands_ = 0;
    Orvane::Vector3<double> halfAxes_;
};

class SphereSurfaceTransporter : public SphereTransporter {
public:
    SphereSurfaceTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             std::shared_ptr<Orvane::EffectHandle> effect, int base)
        : SphereTransporter(pluginId, inData, suites, std::move(effect), base, true) {}
};

// Along an outline of the Molecules effect, moved by the path transform, re-centred on the
// layer centre and laid in the frame's x-y plane: a mask path (Path) or all outlines of a
// text layer taken as one (Text Layer).
class OutlineTransporter : public Transporter {
public:
    int generate(long long index, int seed, Orvane::Vector3<double>& offset) override;

protected:
    OutlineTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                       std::shared_ptr<Orvane::EffectHandle> effect, int base, int sourceOffset);

    int initTransporter() override;
    // The outline point at a length along it, wrapping round.
    virtual int pointAt(double length, Orvane::PathPoint& point) const = 0;
    // The divisor of a numbered cell: N - 1 on an open outline, N on a closed one.
    virtual bool isOpen() const = 0;
    // The path transform's turn from the current rotation.
    void updateTransform();

    bool useNumber_ = false;
    int count_ = 0;
    int slot_ = 0;  // 0-based popup value
    double length_ = 0.0;

private:
    const int sourceOffset_;
    Orvane::Vector2<double> anchor_, position_;
    double scale_ = 0.0;
    double angle_ = 0.0;  // radians
    Orvane::Vector2<double> layerCentre_;
    Turn turn_;
};

class PathTransporter : public OutlineTransporter {
public:
    PathTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                    std::shared_ptr<Orvane::EffectHandle> effect, int base);

protected:
    int updateTransporter(double t, const StaticParameters& statics) override;
    int pointAt(double length, Orvane::PathPoint& point) const override;
    bool isOpen() const override { return open_; }

private:
    Mask* mask_ = nullptr;
    bool open_ = false;
};

class TextLayerTransporter : public OutlineTransporter {
public:
    TextLayerTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                         std::shared_ptr<Orvane::EffectHandle> effect, int base);

protected:
    int updateTransporter(double t, const StaticParameters& statics) override;
    int pointAt(double length, Orvane::PathPoint& point) const override;
    // Text outlines are closed.
    bool isOpen() const override { return false; }

private:
    TextLayer* text_ = nullptr;
};

}  // namespace Common
