/*
 * Generates the sprites of one Locus generator. init binds its inputs into frame, instance,
 * position and transition stream lists. generate updates the frame streams and picks a normal,
 * path, all-paths or text-layer point source by position type; each hands that source to
 * generateTrail. generateTrail emits Number sprites from a prototype built from the incoming seed,
 * each at a time stepped back by the Duration. generateInstance reads the streams and the point
 * for that time, may orient along the trail, and pushes the sprite. countSprites and
 * followsASource report the count without generating.
 */
#include "Sprite/SpriteLocus.h"

#include <algorithm>
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "Sprite/MoleculeLocusParams.h"
#include "Sprite/StreamBinder.h"

namespace SpriteLocus {

namespace {

using namespace Param;
using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;

// Written as the birth time of every sprite generated here, the same for all of them.
constexpr double kSortKey = -1000.0;

// Popup values count from 1 and the bound indices from 0: entry 1 becomes index 0, and a 0 becomes
// -1, which the path and text-layer range checks reject.
int toIndex(int popupValue) { return popupValue - 1; }

}  // namespace

SpriteGenerator::~SpriteGenerator() = default;

// positionType_ is read right after it is bound, so the switch chooses which position inputs
// follow it in the binding order; an unknown type binds none.
int SpriteGenerator::init() {
    int err = 0;
    bindNext(*this, err, frameStreams_, kMoleculeId, moleculeIndex_, toIndex);
    bindNext(*this, err, frameStreams_, kNumber, number_);
    bindNext(*this, err, frameStreams_, kDuration, duration_);
    bindNext(*this, err, frameStreams_, kTransitionInPoint, transition_.inPoint);
    bindNext(*this, err, frameStreams_, kTransitionDuration, transition_.duration);
    bindNext(*this, err, frameStreams_, kOrder, order_);
    bindNext(*this, err, frameStreams_, kOn, on_);
    bindNext(*this, err, instanceStreams_, kPositionType, positionType_);
    // After an error no per-type input is bound.
    if (!err) {
        switch (positionType_) {
            case kTypeNormal: bindNext(*this, err, positionStreams_, kPosition, position_); break;
            case kTypePath: bindPathInputs(err, false); break;
            case kTypeTextLayer: bindPathInputs(err, true); break;
            default: break;
        }
    }
    // The inputs shared by every position type come last, in the same order whatever the type.
    bindCommon(err);
    return err;
}

void SpriteGenerator::bindPathInputs(int& err, bool text) {
    // The instance stream count before the source selectors lets sourceVaries_ record whether
    // binding them added streams.
    const std::size_t animated = instanceStreams_.size();
    if (text) {
        bindNext(*this, err, instanceStreams_, kTextLayer, textLayerIndex_, toIndex);
        bindNext(*this, err, instanceStreams_, kOutlineIndex, outlineIndex_);
        bindNext(*this, err, instanceStreams_, kAllOutlines, allOutlines_);
    } else {
        bindNext(*this, err, instanceStreams_, kPath, pathIndex_, toIndex);
        bindNext(*this, err, instanceStreams_, kAllPaths, allPaths_);
    }
    // With a varying source, followsASource measures nothing and reports that no sprites follow.
    sourceVaries_ = instanceStreams_.size() != animated;
    // Path Position is a position stream, so updatePosition can re-read it a moment earlier for
    // Auto Orient.
    bindNext(*this, err, positionStreams_, kPathPosition, pathPosition_, percent);
    bindNext(*this, err, instanceStreams_, kPathAnchorPoint, pathAnchor_);
    bindNext(*this, err, instanceStreams_, kPathTransformPosition, pathPositionOffset_);
    bindNext(*this, err, instanceStreams_, kPathScale, pathScale_, percent);
    bindNext(*this, err, instanceStreams_, kPathRotation, pathRotation_, radians);
    bindNext(*this, err, instanceStreams_, kAutoRotate, autoRotate_);
}

void SpriteGenerator::bindCommon(int& err) {
    // The centre is copied into the transition position's converter, which subtracts it from every
    // value read.
    const Orvane::Vector2<double> centre = layerCentre;
    Common::StreamList& instance = instanceStreams_;
    Common::StreamList& trans = transitionStreams_;
    Transition& tr = transition_;
    // Position Z is a position stream like the positions, so it too is re-read at the earlier
    // moment in generateInstance.
    bindNext(*this, err, positionStreams_, kPositionZ, positionZ_);
    bindNext(*this, err, instance, kScale, scale_, percent);
    bindNext(*this, err, instance, kGraphicScalingOnly, graphicScalingOnly_);
    bindNext(*this, err, instance, kRotation, rotation_, radians);
    bindNext(*this, err, instance, kOrientationX, orientation_.x, radians);
    bindNext(*this, err, instance, kOrientationY, orientation_.y, radians);
    bindNext(*this, err, instance, kOrientationZ, orientation_.z, radians);
    bindNext(*this, err, instance, kTransformOrientation, transformOrientation_);
    bindNext(*this, err, instance, kAutoOrient, autoOrient_);
    bindNext(*this, err, instance, kOpacity, opacity_, percent);
    bindNext(*this, err, instance, kColor, color_);
    bindNext(*this, err, instance, kColorOpacity, colorOpacity_, percentFloat);
    // Hue, lightness and saturation are kept in the red, green and blue fields of hls_.
    bindNext(*this, err, instance, kHue, hls_.red);
    bindNext(*this, err, instance, kLightness, hls_.green, percentFloat);
    bindNext(*this, err, instance, kSaturation, hls_.blue, percentFloat);
    bindNext(*this, err, instance, kSeed, seed_);
    // The transition inputs are read at a time mapped from the instance's fraction (see
    // updateTransition), not at the instance's own time.
    bindNext(*this, err, trans, kTransitionTime, tr.time);
    bindNext(*this, err, trans, kTransitionOverrideTime, tr.overrideTime);
    Common::bindNext<Orvane::Vector2<double>>(*this, err, trans, kTransitionPosition, tr.position,
                                              [centre](Orvane::Vector2<double> p) { return p - centre; });
    bindNext(*this, err, trans, kTransitionPositionZ, tr.positionZ);
    bindNext(*this, err, trans, kTransitionScale, tr.scale, percent);
    bindNext(*this, err, trans, kTransitionGraphicScalingOnly, tr.graphicScalingOnly);
    bindNext(*this, err, trans, kTransitionRotation, tr.rotation, radians);
    bindNext(*this, err, trans, kTransitionOpacity, tr.opacity, percent);
    bindNext(*this, err, trans, kTransitionHue, tr.hls.red);
    bindNext(*this, err, trans, kTransitionLightness, tr.hls.green, percentFloat);
    bindNext(*this, err, trans, kTransitionSaturation, tr.hls.blue, percentFloat);
}

int SpriteGenerator::generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                              Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    // A generator whose molecule the static parameters lack produces nothing and reports no error.
    if (!sp.hasMolecule(moleculeIndex_)) return 0;
    if (const int err = Common::updateStreams(frameStreams_, time)) return err;
    // The frame streams come first because on_ and number_ are among them.
    if (!on_ || number_ <= 0) return 0;
    switch (positionType_) {
        case kTypeTextLayer: return generateTextLayer(time, parent, sp, seed, out);
        case kTypePath:
            return allPaths_ ? generateAllPaths(time, parent, sp, seed, out)
                             : generatePath(time, parent, sp, seed, out);
        case kTypeNormal: return generateNormal(time, parent, sp, seed, out);
        default: return 0;
    }
}

// Counts what generate would add without placing anything: Number sprites when the source has
// length, none otherwise.
int SpriteGenerator::countSprites(double time, const Orvane::Matrix4<double>&, const Common::StaticParameters& sp,
                                  Common::SpriteSeed, Common::FrameSpriteCount& count) {
    if (!sp.hasMolecule(moleculeIndex_)) return 0;
    if (const int err = Common::updateStreams(frameStreams_, time)) return err;
    if (!on_ || number_ <= 0) return 0;
    bool follows = false;
    if (const int err = followsASource(time, sp, &follows)) return err;
    return follows ? count.add((unsigned long long)number_) : 0;
}

// A source's length may vary.
bool SpriteGenerator::countsAlikeOverTime() const { return frameStreams_.empty() && positionType_ == kTypeNormal; }

// The source generate opens; a path of length 0 may have no segment, where nothing is placed.
int SpriteGenerator::followsASource(double time, const Common::StaticParameters& sp, bool* follows) {
    *follows = positionType_ == kTypeNormal;
    // A normal position always follows; other types start as not following and keep that unless a
    // measured length is positive.
    if (*follows || sourceVaries_) return 0;
    double length = 0.0;
    int err = 0;
    if (positionType_ == kTypePath && allPaths_) {
        if (!sp.allMasks) return 0;
        err = sp.allMasks->update(time);
        if (!err) err = sp.allMasks->getTotalLength(&length);
    } else if (positionType_ == kTypePath) {
        // A missing or empty path slot follows nothing and reports no error.
        if (pathIndex_ < 0 || pathIndex_ >= int(sp.paths.size()) || !sp.paths[pathIndex_]) return 0;
        err = sp.paths[pathIndex_]->update(time);
        if (!err) err = sp.paths[pathIndex_]->getTotalLength(&length);
    } else if (positionType_ == kTypeTextLayer) {
        if (textLayerIndex_ < 0 || textLayerIndex_ >= int(sp.textLayers.size())) return 0;
        Common::TextLayer* text = sp.textLayers[textLayerIndex_].get();
        if (!text || !text->isValid()) return 0;
        int outlines = 0;
        err = text->getOutlineNum(&outlines);
        if (err || outlines <= 0) return err;
        // The outline index wraps into [0, outlines): with 3 outlines, -1 gives ((-1 % 3) + 3) % 3
        // = 2.
        err = allOutlines_ ? text->getTotalLength(&length)
                           : text->getOutlineLength(((outlineIndex_ % outlines) + outlines) % outlines, &length);
    }
    *follows = !err && length > 0.0;
    return err;
}

// Anchor, position offset, scale and rotation, applied to path points in generateInstance.
PathTransform SpriteGenerator::pathTransform() const {
    return {pathAnchor_, pathPositionOffset_, pathScale_, pathRotation_};
}

int SpriteGenerator::generateNormal(double time, const Orvane::Matrix4<double>& parent,
                                    const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                    Common::GeneratedSprites& out) {
    // The source ignores every path: it yields the bound position with a zero tangent, and
    // pathKind false keeps the path transform and Auto Rotate out.
    return generateTrail(time, parent, sp, seed, out, false, [this](Orvane::PathPoint& p) {
        p = {position_.x, position_.y, 0.0, 0.0};
        return 0;
    });
}

int SpriteGenerator::generatePath(double time, const Orvane::Matrix4<double>& parent,
                                  const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                  Common::GeneratedSprites& out) {
    if (pathIndex_ < 0 || pathIndex_ >= int(sp.paths.size()) || !sp.paths[pathIndex_]) return 0;
    Common::Mask& mask = *sp.paths[pathIndex_];
    double length = 0.0;
    // The mask is updated to the frame's time before its length is read; an empty mask yields no
    // sprites.
    int err = mask.update(time);
    if (!err) err = mask.getTotalLength(&length);
    if (err || mask.empty()) return err;
    return generateTrail(time, parent, sp, seed, out, true, [&mask, length, this](Orvane::PathPoint& p) {
        // pathPosition_ is read when the source is called, after generateInstance has updated the
        // position streams for that instance's time; the length stays the one measured at the
        // frame's time.
        return mask.getPathPoint(length * pathPosition_, true, &p);
    });
}

int SpriteGenerator::generateAllPaths(double time, const Orvane::Matrix4<double>& parent,
                                      const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                      Common::GeneratedSprites& out) {
    // Without the combined masks nothing is generated; otherwise the same as a single path, over
    // the total length of all of them.
    if (!sp.allMasks) return 0;
    Common::AllMasks& masks = *sp.allMasks;
    double length = 0.0;
    int err = masks.update(time);
    if (!err) err = masks.getTotalLength(&length);
    if (err || masks.empty()) return err;
    return generateTrail(time, parent, sp, seed, out, true, [&masks, length, this](Orvane::PathPoint& p) {
        return masks.getPathPoint(length * pathPosition_, true, &p);
    });
}

// The outlines the application read for the frame; the text is not read again here.
int SpriteGenerator::generateTextLayer(double time, const Orvane::Matrix4<double>& parent,
                                       const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                       Common::GeneratedSprites& out) {
    // An out-of-range, missing or invalid text layer yields nothing; a text layer with no outlines
    // yields nothing too.
    if (textLayerIndex_ < 0 || textLayerIndex_ >= int(sp.textLayers.size())) return 0;
    Common::TextLayer* text = sp.textLayers[textLayerIndex_].get();
    if (!text || !text->isValid()) return 0;
    int count = 0;
    double total = 0.0;
    int err = text->getOutlineNum(&count);
    if (!err) err = text->getTotalLength(&total);
    if (err || count <= 0) return err;
    return generateTrail(time, parent, sp, seed, out, true, [text, count, total, this](Orvane::PathPoint& p) {
        // With All Outlines the position is a fraction of every outline's total length; otherwise
        // of the wrapped outline's own length, measured on each call.
        if (allOutlines_) return text->getPathPoint(total * pathPosition_, true, &p);
        const int outline = ((outlineIndex_ % count) + count) % count;
        double length = 0.0;
        const int e = text->getOutlineLength(outline, &length);
        return e ? e : text->getPathPoint(outline, length * pathPosition_, true, &p);
    });
}

int SpriteGenerator::generateTrail(double time, const Orvane::Matrix4<double>& parent,
                                   const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                   Common::GeneratedSprites& out, bool pathKind, const PointSource& source) {
    // Every sprite starts from the incoming seed's scale, rotation, opacity, colour and seed;
    // generateInstance then combines its own values into them.
    Common::Sprite prototype;
    prototype.birthTime = kSortKey;
    prototype.scale = seed.scale;
    prototype.graphicScale = seed.graphicScale;
    prototype.rotation = seed.rotation;
    prototype.opacity = seed.opacity;
    prototype.hls = seed.hls;
    prototype.color = seed.color;
    prototype.seed = seed.seed;
    prototype.moleculeIndex = moleculeIndex_;

    const int n = number_;
    // Every instance adds one sprite: the frame's bound is checked before the first.
    if (const int err = Common::checkFrameSprites(out.size(), (unsigned long long)n)) return err;
    // eps is the step back for Auto Orient: n = 100 gives min(0.0025, 0.001) = 0.001, n = 1000
    // gives 0.00025.
    const double eps = std::min(0.25 / n, 0.001);
    // "Number" reaches 10,000,000, each instance with its own stream reads.
    const auto poll = [this, &sp] { return sp.abortBudget.spend(inData); };
    int err = 0;
    // Ascending: instance k runs at the time less k/n of the Duration and at fraction k/n; n = 4
    // and Duration 2 give t, t-0.5, t-1, t-1.5.
    if (order_ == kOrderAscending) {
        for (int k = 0; !err && k < n; ++k) {
            err = generateInstance(time - duration_ * k / n, double(k) / n, eps, parent, prototype, pathKind, source,
                                   out);
            if (!err) err = poll();
        }
    } else if (n == 1) {
        err = generateInstance(time, 0.0, eps, parent, prototype, pathKind, source, out);
    } else {
        // Otherwise instances are pushed from last to first over the full Duration in n - 1 steps:
        // n = 3 and Duration 2 give t-2, t-1, t, while the fraction stays k/n.
        for (int k = n - 1; !err && k >= 0; --k) {
            err = generateInstance(time - duration_ * k / (n - 1), double(k) / n, eps, parent, prototype, pathKind,
                                   source, out);
            if (!err) err = poll();
        }
    }
    return err;
}

int SpriteGenerator::updatePosition(double time) { return Common::updateStreams(positionStreams_, time); }

// Instance and position streams are read at the instance's time, and transition streams at the in
// point plus the fraction of the transition duration: in point 1, duration 4, fraction 0.25 gives
// 2.
int SpriteGenerator::updateTransition(double time, double fraction) {
    int err = Common::updateStreams(instanceStreams_, time);
    if (!err) err = updatePosition(time);
    if (!err && !transitionStreams_.empty()) {
        err = Common::updateStreams(transitionStreams_, fraction * transition_.duration + transition_.inPoint);
    }
    return err;
}

int SpriteGenerator::generateInstance(double tau, double fraction, double eps, const Orvane::Matrix4<double>& parent,
                                      const Common::Sprite& prototype, bool pathKind, const PointSource& source,
                                      Common::GeneratedSprites& out) {
    if (const int err = updateTransition(tau, fraction)) return err;
    Common::Sprite sprite = prototype;
    // Override Time puts every sprite at the transition's Time instead of its own stepped time.
    sprite.localTime = transition_.overrideTime ? transition_.time : tau;
    Orvane::Matrix4<double> r0 = pathKind ? Common::generateR(orientation_) : Common::generateFullR(orientation_, false);

    const PathTransform m = pathTransform();
    Orvane::PathPoint point{};
    if (const int err = source(point)) return err;
    // Only path points go through the path transform; a normal position is used as read.
    const Orvane::Vector2<double> p = pathKind ? m.apply({point.x, point.y}) : Orvane::Vector2<double>(point.x, point.y);
    const double z = positionZ_;

    // Facing along the trail: where the point was a moment before.
    int lateErr = 0;
    // The earlier read leaves the position streams at tau - eps; the sprite still uses p and z
    // taken before, but on a path point now holds the earlier sample, whose tangent Auto Rotate
    // below reads.
    if (autoOrient_) {
        Orvane::Vector2<double> before = p;
        double beforeZ = z;
        if (!positionStreams_.empty()) {
            const int err = updatePosition(tau - eps);
            // A failed earlier read ends a path instance at once; a normal instance is still
            // pushed and the error returned after it.
            if (err && pathKind) return err;
            lateErr = err;
            if (pathKind) {
                if (const int e = source(point)) return e;
                before = m.apply({point.x, point.y});
            } else {
                before = position_;
            }
            beforeZ = positionZ_;
        }
        const double dx = p.x - before.x, dy = p.y - before.y, dz = z - beforeZ;
        // A point that did not move keeps its orientation; otherwise pitch about X, then yaw about
        // Y, turn local Z onto the motion: motion along +X gives pitch 0 and yaw atan2(1, 0), a
        // quarter turn.
        if (dx * dx + dy * dy + dz * dz > 0.0) {
            r0 = Orvane::rotate(r0, -std::atan2(dy, std::sqrt(dx * dx + dz * dz)), Orvane::Vector3<double>(1, 0, 0),
                                true);
            r0 = Orvane::rotate(r0, std::atan2(dx, dz), Orvane::Vector3<double>(0, 1, 0), true);
        }
    }

    const Transition& tr = transition_;
    sprite.position = Orvane::transformPoint(
        parent, Orvane::Vector3<double>(p.x + tr.position.x, p.y + tr.position.y, z + tr.positionZ));
    sprite.birthPosition = sprite.position;
    // With Transform Orientation the parent matrix turns the sprite's frame too; otherwise only
    // the local rotation does.
    sprite.frame = sprite.frame.rotate(transformOrientation_ ? r0 * parent : r0);
    // Graphic Scaling Only keeps a scale out of the sprite's scale, but both scales always
    // multiply graphicScale.
    if (!graphicScalingOnly_) sprite.scale = sprite.scale * scale_;
    if (!tr.graphicScalingOnly) sprite.scale = sprite.scale * tr.scale;
    sprite.graphicScale *= scale_ * tr.scale;
    sprite.rotation += rotation_ + tr.rotation;
    // Auto Rotate adds the tangent's angle, atan2(dx, -dy), plus the path rotation, on path kinds
    // only.
    if (pathKind && autoRotate_) sprite.rotation += std::atan2(point.dx, -point.dy) + pathRotation_;
    sprite.opacity *= opacity_ * tr.opacity;
    // Hue offsets add, while lightness and saturation multiply.
    sprite.hls.red += hls_.red + tr.hls.red;
    sprite.hls.green *= hls_.green * tr.hls.green;
    sprite.hls.blue *= hls_.blue * tr.hls.blue;
    // The sprite's colour lies over the element's, weighted by "Color Opacity".
    const Orvane::Color<float> element(colorOpacity_, color_.red, color_.green, color_.blue);
    sprite.color = Common::colorOver(sprite.color, element);
    // The generator's seed is added to the incoming one with wraparound.
    sprite.seed = Common::wrappingAdd(sprite.seed, seed_);
    out.push_back(sprite);
    // Zero unless the earlier position read for a normal instance failed.
    return lateErr;
}

}  // namespace SpriteLocus
