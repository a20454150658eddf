// The generator of the Molecule Locus element: "Number" instances of one molecule along the
// path its moving point travelled during the last "Duration(sec)" seconds. The point is the
// element's "Position" (Normal), a point at "Path Position" along a mask path or all masks
// (Path), or along a text layer's outlines (Text Layer); path points pass through the
// element's Path Transform, and a path without a segment places nothing, as a missing one. Each instance sits where the point was at its own earlier time
// and samples the Transition group by its place in the trail. It takes no part in baking.
#pragma once

#include <functional>

#include "Sprite/LocusPathTransform.h"
#include "Sprite/SpriteGenerator.h"
#include "orvane/path_point.h"

namespace SpriteLocus {

class SpriteGenerator : public Common::SpriteGenerator {
public:
    using Common::SpriteGenerator::SpriteGenerator;
    ~SpriteGenerator() override;

    // Binds the element; the "Position Type" read now decides which inputs are bound.
    int init() override;
    int generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // "Number" where the trail has a point to follow: a path or outline of some length. Without a known one (an
    // animated choice of path or outline) it adds none.
    bool countsSprites() const override { return true; }
    int countSprites(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                     Common::SpriteSeed seed, Common::FrameSpriteCount& count) override;
    bool countsAlikeOverTime() const override;

private:
    // The moving point at the members' current values; its tangent for Auto Rotate.
    using PointSource = std::function<int(Orvane::PathPoint& point)>;

    struct Transition {
        double inPoint = 0.0, duration = 0.0;  // seconds
        double time = 0.0;
        bool overrideTime = false;
        Orvane::Vector2<double> position;  // offset from the layer centre
        double positionZ = 0.0;
        double scale = 0.0;
        bool graphicScalingOnly = false;
        double rotation = 0.0;  // radians
        double opacity = 0.0;
        Orvane::Color<float> hls;  // red: hue (degrees), green/blue: lightness/saturation factors
    };

    void bindPathInputs(int& err, bool text);
    // Whether every instance of the trail finds its point: the path or outline read at the time has a length.
    int followsASource(double time, const Common::StaticParameters& sp, bool* follows);
    void bindCommon(int& err);
    int generateNormal(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                       const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    int generatePath(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                     const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    int generateAllPaths(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                         const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    int generateTextLayer(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                          const Common::SpriteSeed& seed, Common::GeneratedSprites& out);
    // The instances of the trail in the order's sequence, each one unit of the command's abort budget; the first
    // error ends it.
    int generateTrail(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                      const Common::SpriteSeed& seed, Common::GeneratedSprites& out, bool pathKind,
                      const PointSource& source);
    int generateInstance(double tau, double fraction, double eps, const Orvane::Matrix4<double>& parent,
                         const Common::Sprite& prototype, bool pathKind, const PointSource& source,
                         Common::GeneratedSprites& out);
    int updatePosition(double time);
    int updateTransition(double time, double fraction);
    PathTransform pathTransform() const;

    int moleculeIndex_ = 0;
    int number_ = 0;
    double duration_ = 0.0;
    int order_ = 0;
    bool on_ = false;
    int positionType_ = 0;
    Orvane::Vector2<double> position_;
    int pathIndex_ = 0;
    bool allPaths_ = false;
    int textLayerIndex_ = 0;
    int outlineIndex_ = 0;
    bool allOutlines_ = false;
    // The choice of path or outline is animated: read per instance, so a call starts with the last one's.
    bool sourceVaries_ = false;
    double pathPosition_ = 0.0;  // fraction of the length
    Orvane::Vector2<double> pathAnchor_, pathPositionOffset_;
    double pathScale_ = 0.0;
    double pathRotation_ = 0.0;  // radians
    bool autoRotate_ = false;
    double positionZ_ = 0.0;
    double scale_ = 0.0;
    bool graphicScalingOnly_ = false;
    double rotation_ = 0.0;  // radians
    Orvane::Vector3<double> orientation_;  // radians
    bool transformOrientation_ = false;
    bool autoOrient_ = false;
    double opacity_ = 0.0;
    Orvane::Color<float> color_;
    float colorOpacity_ = 0.0f;
    Orvane::Color<float> hls_;  // as in Transition
    int seed_ = 0;
    Transition transition_;
    Common::StreamList frameStreams_, instanceStreams_, positionStreams_, transitionStreams_;
};

}  // namespace SpriteLocus
