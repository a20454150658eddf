// The sampled layouts of the Molecule Repeater: instances at points drawn in a rectangle
// ("Plane"), a disk, a box ("Cuboid"), a ball ("Sphere") or on a sphere ("Sphere(Surface)")
// about the layout's origin: either "Number X" uniform random points ("Random Mode" "Number")
// or a Poisson-disk set whose points keep "Random Distance" apart ("Distance"), both from
// "Random Seed" and in the sampler's order. The points are the same on every call with the same
// inputs. In the childless form "Auto Orient" turns each instance to face out of its shape.
#pragma once

#include <utility>
#include <vector>

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteSampledRepeater : public SpriteLayoutRepeater {
public:
    enum class Shape { Plane, Disk, Cuboid, Sphere, SphereSurface };
    enum RandomMode { kNumber = 1, kDistance = 2 };

    // The smallest extent a childless Plane or Cuboid takes, and the one a Distance-mode shape
    // without extent is given: the samplers cannot grid an empty box.
    static constexpr double kMinimumExtent = 0.000001;

    template <typename... Args>
    explicit SpriteSampledRepeater(Shape shape, Args&&... args)
        : SpriteLayoutRepeater(std::forward<Args>(args)...), shape_(shape) {}

    // The points of the current values (the layout's frame, before scatter); the sampler's
    // error (the host's abort, PF_Err_OUT_OF_MEMORY) with the points found so far.
    int samplePoints(std::vector<Orvane::Vector3<double>>& points) const;
    // Where the childless form faces an instance at sample point p with "Auto Orient".
    Orvane::Vector3<double> facing(const Orvane::Vector3<double>& p, const E& frame) const;

protected:
    // "Random Mode" is read once: it cannot vary in time.
    int initRepeater() override;
    std::int64_t instanceCount() const override;
    // Distance mode knows its points only once it has sampled them.
    bool knowsInstances() const override { return randomMode_ == kNumber; }
    int walkInstances(Walk& walk) override;

private:
    bool flat() const { return shape_ == Shape::Plane || shape_ == Shape::Disk; }
    bool round() const { return shape_ != Shape::Plane && shape_ != Shape::Cuboid; }
    // Width, height and depth as sampled: childless boxes are floored at kMinimumExtent.
    Orvane::Vector3<double> boxSize() const;
    int sampleDistance(std::vector<Orvane::Vector3<double>>& points) const;

    Shape shape_;
    int randomMode_ = 0;
    double randomDistance_ = 0.0;
    int randomSeed_ = 0;
    int number_ = 0;
    double width_ = 0.0, height_ = 0.0, depth_ = 0.0;  // Plane and Cuboid
    double radius_ = 0.0;                              // Disk and spheres
    bool autoOrient_ = false;  // bound only without a child
};

// One sampled layout, built by the repeater's factories like every other layout.
template <SpriteSampledRepeater::Shape S>
class SpriteSampledLayout : public SpriteSampledRepeater {
public:
    template <typename... Args>
    explicit SpriteSampledLayout(Args&&... args) : SpriteSampledRepeater(S, std::forward<Args>(args)...) {}
};

using SpritePlaneRepeater = SpriteSampledLayout<SpriteSampledRepeater::Shape::Plane>;
using SpriteDiskRepeater = SpriteSampledLayout<SpriteSampledRepeater::Shape::Disk>;
using SpriteCuboidRepeater = SpriteSampledLayout<SpriteSampledRepeater::Shape::Cuboid>;
using SpriteSphereRepeater = SpriteSampledLayout<SpriteSampledRepeater::Shape::Sphere>;
using SpriteSphereSurfaceRepeater = SpriteSampledLayout<SpriteSampledRepeater::Shape::SphereSurface>;

}  // namespace Common
